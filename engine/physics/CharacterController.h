#pragma once

#include <vector>

#include "engine/core/object/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerColliderHit.h"

namespace eng {

namespace detail {
struct SlideContact;
}

/// An upright capsule that game code moves with Move: it collides and slides along what it meets,
/// climbs steps up to stepOffset, walks slopes up to slopeLimit and slides down steeper ones. Forces
/// and bodies never move it, and it pushes no body itself (OnControllerColliderHit lets game code
/// push what it meets). It enters triggers like a body does. The capsule is `height` end to end
/// around the centre (Collider::center), stays upright whatever the object's rotation and scales
/// with the object (the radius by the larger of X and Z); skinWidth, stepOffset and
/// minMoveDistance are world units. It floats skinWidth above the ground.
///
/// Non-finite arguments are refused and logged; out-of-range settings are clamped and logged.
class CharacterController final : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    /// Moves by `motion` (world units, usually velocity × Time::deltaTime) and tells what it met.
    /// A motion shorter than minMoveDistance does not move it and keeps the last flags. Behaviours
    /// on its object get OnControllerColliderHit once per collider met, after the move.
    CollisionFlags Move(const Vector3& motion);

    /// Whether the last move ended on walkable ground.
    bool isGrounded() const { return HasFlags(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    /// What the last move travelled, per second of that frame.
    Vector3 velocity() const { return velocity_; }

    float height() const { return height_; }
    float radius() const { return radius_; }
    /// Shrinking always succeeds; growing (standing up from a crouch) only when the taller capsule
    /// has room, otherwise nothing changes and it returns false. Clamped to the extent limits.
    bool SetHeight(float height);
    /// Height and centre together, with the same room check for any part that sticks out of the
    /// capsule as it is. (Collider::SetCenter alone moves the capsule without a check.)
    bool Resize(float height, const Vector3& center);
    void SetRadius(float radius);
    /// Degrees, 0-90.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    float skinWidth() const { return skinWidth_; }
    /// Clamped to 0.0001 and up.
    void SetSkinWidth(float width);
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance);
    /// Whether bodies and other controllers collide with it (its own moves always collide).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    static void Reflect(TypeBuilder<CharacterController>& type);

protected:
    void OnValidate() override;
    detail::ShapeDesc Describe() const override;

private:
    struct WorldCapsule {
        Vector3 center;
        float radius = 0;
        float height = 0;
    };

    WorldCapsule CapsuleFor(float height, const Vector3& center) const;
    bool HasRoomFor(float height, const Vector3& center);
    void SendHits();

    float height_ = 2;
    float radius_ = 0.5f;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    bool detectCollisions_ = true;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    bool sendingHits_ = false;
    // Reused by every move.
    std::vector<detail::SlideContact> contacts_;
    std::vector<ControllerColliderHit> hits_;
    std::vector<ObjectHandle> hitHandles_;
};

}  // namespace eng
