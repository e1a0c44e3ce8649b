/*
 * Moves an upright capsule through the physics world by sweeping it, and resizes it only where it
 * fits. Move syncs transforms, pushes the capsule out of anything too close, slides it along the
 * motion, writes the new position and then reports the hits. The slide leaves its contacts in
 * contacts_, which SendHits reduces to one hit per collider and sends to the game object;
 * sendingHits_ blocks another Move meanwhile. Height and centre changes go through Resize, which
 * tests for room before storing anything.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/physics/detail/CapsuleSweeper.h"
#include "engine/physics/detail/CollideAndSlide.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/ContactDispatcher.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/physics/detail/ShapeLimits.h"

namespace eng {
namespace {

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

const EngineType<CharacterController, Collider> kCharacterControllerType("CharacterController");

void CharacterController::Reflect(TypeBuilder<CharacterController>& type) {
    type.Field<&CharacterController::height_>("height")
        .Field<&CharacterController::radius_>("radius")
        .Field<&CharacterController::slopeLimit_>("slopeLimit")
        .Field<&CharacterController::stepOffset_>("stepOffset")
        .Field<&CharacterController::skinWidth_>("skinWidth")
        .Field<&CharacterController::minMoveDistance_>("minMoveDistance")
        .Field<&CharacterController::detectCollisions_>("detectCollisions");
}

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!detail::AcceptFinite("CharacterController.Move motion", gameObject().name(), motion))
        return CollisionFlags::None;
    // A nested Move would clear and refill contacts_ and hits_ while SendHits is still walking
    // through them.
    if (sendingHits_) {
        Log::Error("CharacterController.Move on \"" + gameObject().name() +
                   "\": called from OnControllerColliderHit; ignored");
        return CollisionFlags::None;
    }
    detail::PhysicsWorld* world = physicsWorld();
    // Syncing may rebuild this controller's proxy (a new scale), so it is looked up after.
    if (world)
        world->SyncTransforms();
    detail::ColliderProxy* proxy = world ? world->ProxyOf(*this) : nullptr;
    if (!proxy || !isActiveAndEnabled()) {
        Log::Warning("CharacterController.Move on \"" + gameObject().name() +
                     "\": the controller is switched off; not moved");
        return CollisionFlags::None;
    }
    // Too short a move keeps the flags of the last one and sends no hits. With a minimum of 0 even
    // a zero motion goes on, since 0 < 0 is false.
    if (motion.magnitude() < minMoveDistance_) {
        velocity_ = Vector3::zero;
        return flags_;
    }
    Transform& own = transform();
    const Vector3 start = own.position();
    // The sweep works on the capsule's centre and the transform on its own origin. This offset is
    // added before the sweep and taken off after it; the identity rotation keeps the capsule
    // upright.
    const Vector3 offset = proxy->ShapePosition(start, Quaternion::identity) - start;
    const detail::CapsuleSweeper sweeper(*world, *proxy);
    // The slope limit is passed as a cosine: 45 degrees gives 0.70711, lowered to 0.70710 so that
    // rounding does not turn away a slope right at the limit.
    const detail::SlideSettings settings{skinWidth_, stepOffset_, sweeper.HalfHeight(),
                                         std::cos(slopeLimit_ * std::numbers::pi_v<float> / 180) - 1e-5f};
    contacts_.clear();
    detail::CollideAndSlide slide(sweeper, settings, contacts_);
    // Whatever came closer than the skin width since the last move is left first.
    const Vector3 center = sweeper.Depenetrate(start + offset, skinWidth_);
    const detail::SlideResult result = slide.Move(center, motion, isGrounded());
    world->MoveController(*proxy, result.center - offset);
    flags_ = result.flags;
    const float dt = gameObject().world().clock().deltaTime();
    // Measured from the distance really covered, push-out included, not from the motion asked for:
    // 0.1 units in 0.02 s gives 5 per second. A stopped clock gives zero instead of a division by
    // zero.
    velocity_ = dt > 0 ? (own.position() - start) / dt : Vector3::zero;
    SendHits();
    return flags_;
}

void CharacterController::SendHits() {
    hits_.clear();
    hitHandles_.clear();
    for (const detail::SlideContact& contact : contacts_) {
        // One slide can touch the same collider several times; only its first contact is kept.
        const bool seen = std::any_of(hits_.begin(), hits_.end(), [&](const ControllerColliderHit& hit) {
            return hit.collider == contact.hit.collider;
        });
        if (seen)
            continue;
        hits_.push_back({this, contact.hit.collider, contact.hit.point, contact.hit.normal,
                         contact.moveDirection, contact.moveLength});
        hitHandles_.push_back(contact.hit.collider->Handle());
    }
    sendingHits_ = true;
    // A handler may destroy this controller or a collider still in the list. Handles are resolved
    // again before each call, so the loop ends with the controller and skips colliders that are
    // gone.
    const ObjectHandle self = Handle();
    for (std::size_t i = 0; i < hits_.size() && Object::Resolve(self); ++i) {
        if (Object::Resolve(hitHandles_[i]))
            detail::ContactDispatcher::SendControllerHit(gameObject(), hits_[i]);
    }
    // The flag is a member, so it is cleared only while the controller still exists.
    if (Object::Resolve(self))
        sendingHits_ = false;
}

// The world-space capsule for a given local height and centre. Sizes use absolute scale while the
// centre keeps its sign, so a mirrored scale moves the centre across. Radius follows the wider of
// X and Z: radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5 and a height raised from 2
// to 3, the least a capsule can have.
CharacterController::WorldCapsule CharacterController::CapsuleFor(float height, const Vector3& center) const {
    const Transform& own = transform();
    const Vector3 scale = Abs(own.lossyScale());
    WorldCapsule capsule;
    capsule.center = own.position() + Vector3::Scale(own.lossyScale(), center);
    capsule.radius = std::clamp(radius_ * std::max(scale.x, scale.z), detail::kMinExtent, detail::kMaxExtent);
    capsule.height = std::max(2 * capsule.radius, height * scale.y);
    return capsule;
}

bool CharacterController::HasRoomFor(float height, const Vector3& center) {
    detail::PhysicsWorld* world = physicsWorld();
    if (world)
        world->SyncTransforms();
    detail::ColliderProxy* proxy = world ? world->ProxyOf(*this) : nullptr;
    // With no proxy there is nothing to test against, so any size is accepted.
    if (!proxy)
        return true;
    const WorldCapsule now = CapsuleFor(height_, this->center());
    const WorldCapsule next = CapsuleFor(height, center);
    const float eps = 1e-5f;
    // A capsule within the present one needs no overlap test, so shrinking works even while
    // touching something. At unit scale, going from height 2 at centre 0 to height 1 at -0.5 spans
    // -1 to 0, inside -1 to 1. The radius is the same in both, so only centre and ends are
    // compared.
    const bool inside = std::fabs(next.center.x - now.center.x) < eps &&
                        std::fabs(next.center.z - now.center.z) < eps &&
                        next.center.y + next.height / 2 <= now.center.y + now.height / 2 + eps &&
                        next.center.y - next.height / 2 >= now.center.y - now.height / 2 - eps;
    if (inside)
        return true;
    const detail::CapsuleSweeper sweeper(*world, *proxy);
    return !sweeper.Overlaps(next.center, next.radius, next.height);
}

// The centre stays put, so the capsule grows at both ends: from 1 to 2 around 0.5 it reaches from
// -0.5 to 1.5. Resize can move the centre along to keep the feet in place.
bool CharacterController::SetHeight(float height) {
    return Resize(height, center());
}

bool CharacterController::Resize(float height, const Vector3& center) {
    const std::string_view what = "character controller height";
    if (!detail::AcceptFinite(what, gameObject().name(), height) ||
        !detail::AcceptFinite("character controller centre", gameObject().name(), center))
        return false;
    // Clamped before the room test, so the height tested is the one stored.
    height = detail::ClampExtent(what, gameObject().name(), height);
    if (!HasRoomFor(height, center))
        return false;
    // Stored before SetCenter, so a shape described from there on has both new values.
    height_ = height;
    SetCenter(center);
    return true;
}

void CharacterController::SetRadius(float radius) {
    const std::string_view what = "character controller radius";
    if (!detail::AcceptFinite(what, gameObject().name(), radius))
        return;
    // Takes effect without the room test that Resize makes.
    radius_ = detail::ClampExtent(what, gameObject().name(), radius);
    ShapeChanged();
}

// This and the next three settings are read by Move on each call and are not part of Describe, so
// no shape change is reported.
void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ =
        detail::ClampSetting("character controller slope limit", gameObject().name(), degrees, 0, 90, 45);
}

void CharacterController::SetStepOffset(float offset) {
    stepOffset_ = detail::ClampSetting("character controller step offset", gameObject().name(), offset, 0,
                                       detail::kMaxExtent, 0.3f);
}

void CharacterController::SetSkinWidth(float width) {
    skinWidth_ = detail::ClampSetting("character controller skin width", gameObject().name(), width, 0.0001f,
                                      detail::kMaxExtent, 0.08f);
}

void CharacterController::SetMinMoveDistance(float distance) {
    minMoveDistance_ = detail::ClampSetting("character controller min move distance", gameObject().name(),
                                            distance, 0, detail::kMaxExtent, 0.001f);
}

void CharacterController::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_)
        return;
    detectCollisions_ = detect;
    ShapeChanged();
}

void CharacterController::OnValidate() {
    // Clamped in place instead of through SetHeight, whose room test could refuse and leave the
    // unclamped value stored.
    height_ = std::isfinite(height_)
                  ? detail::ClampExtent("character controller height", gameObject().name(), height_)
                  : 2.0f;
    SetRadius(std::isfinite(radius_) ? radius_ : 0.5f);
    SetSlopeLimit(slopeLimit_);
    SetStepOffset(stepOffset_);
    SetSkinWidth(skinWidth_);
    SetMinMoveDistance(minMoveDistance_);
    Collider::OnValidate();
}

detail::ShapeDesc CharacterController::Describe() const {
    detail::ShapeDesc shape;
    shape.kind = detail::ShapeKind::Capsule;
    shape.center = center();
    shape.radius = radius_;
    shape.height = height_;
    // Axis 1 is Y. Switching off collision detection still describes a full capsule, only marked
    // as a ghost.
    shape.direction = 1;
    shape.controller = true;
    shape.ghost = !detectCollisions_;
    return shape;
}

}  // namespace eng
