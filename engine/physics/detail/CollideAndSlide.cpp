#include "engine/physics/detail/CollideAndSlide.h"

#include <algorithm>

namespace eng::detail {
namespace {

constexpr int kIterations = 5;
// Shorter moves than this are done.
constexpr float kMinMove = 1e-5f;
// Below this cosine between the motion and a surface, backing off the full skin width along the
// motion would cost too much of it; the gap kept shrinks instead.
constexpr float kMinBackOffCosine = 0.2f;
// How far past a contact the ground under an edge is probed, and from how high: above Bullet's
// shape margins, since a ray that starts within one misses.
constexpr float kEdgeProbe = 0.05f;
constexpr float kEdgeProbeHeight = 0.1f;

Vector3 Clip(const Vector3& v, const Vector3& normal) {
    return v - normal * Vector3::Dot(v, normal);
}

/// The part of `motion` that keeps out of every plane met so far: slid along the newest, then
/// along the crease of two when it would enter an older one, and stopped in a corner of three.
Vector3 SlideAlong(const Vector3& motion, const Vector3* planes, int count) {
    const Vector3& newest = planes[count - 1];
    Vector3 slid = Clip(motion, newest);
    for (int i = 0; i < count - 1; ++i) {
        if (Vector3::Dot(slid, planes[i]) >= -1e-6f)
            continue;
        const Vector3 crease = Vector3::Cross(newest, planes[i]);
        if (crease.sqrMagnitude() < 1e-10f)
            return Vector3::zero;
        const Vector3 along = crease.normalized();
        slid = along * Vector3::Dot(slid, along);
        for (int j = 0; j < count - 1; ++j) {
            if (j != i && Vector3::Dot(slid, planes[j]) < -1e-6f)
                return Vector3::zero;
        }
        break;
    }
    return slid;
}

}  // namespace

CollideAndSlide::CollideAndSlide(const CapsuleSweeper& sweeper, const SlideSettings& settings,
                                 std::vector<SlideContact>& contacts)
    : sweeper_(sweeper), settings_(settings), contacts_(contacts) {}

SlideResult CollideAndSlide::Move(const Vector3& center, const Vector3& motion, bool grounded) {
    const bool walking = grounded && (motion.x != 0 || motion.z != 0);
    const std::size_t first = contacts_.size();
    const Attempt level = Try(center, motion, walking, false);
    const float foot = center.y - settings_.halfHeight;
    // Nothing to step onto when what blocks it starts higher than a step.
    if (!walking || !level.sideBlocked || settings_.stepOffset <= 0 ||
        level.lowestBlock - foot > settings_.stepOffset + settings_.skinWidth)
        return {level.center, level.flags};
    // Blocked while walking: try again stepping up, and keep the step if it gets further and
    // lands on walkable ground above where it would be, no higher than the step offset above the
    // capsule's foot.
    const std::size_t stepContacts = contacts_.size();
    const Attempt stepped = Try(center, motion, walking, true);
    const auto progress = [&](const Attempt& a) {
        return Vector3::Dot(Vector3{a.center.x - center.x, 0, a.center.z - center.z},
                            Vector3{motion.x, 0, motion.z});
    };
    const bool landed = HasFlags(stepped.flags, CollisionFlags::Below);
    const bool climbed = !landed || stepped.center.y > level.center.y + kMinMove;
    const bool tooHigh = landed && stepped.groundHeight - foot > settings_.stepOffset + settings_.skinWidth;
    if (stepped.steepLanding || !climbed || tooHigh || progress(stepped) <= progress(level) + kMinMove) {
        contacts_.resize(stepContacts);
        return {level.center, level.flags};
    }
    contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(first),
                    contacts_.begin() + static_cast<std::ptrdiff_t>(stepContacts));
    return {stepped.center, stepped.flags};
}

CollideAndSlide::Attempt CollideAndSlide::Try(const Vector3& center, const Vector3& motion, bool walking,
                                              bool step) {
    Attempt attempt;
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    Vector3 at = center;
    if (rise > 0 || step) {
        at = Slide(at, {0, rise + (step ? settings_.stepOffset : 0), 0}, Pass::Up, attempt);
        // Only a rise cut short counts as meeting something above, not a step cut short.
        if (at.y - center.y < rise - kMinMove)
            attempt.flags |= CollisionFlags::Above;
    }
    const float stepped = std::max(0.0f, at.y - center.y - rise);
    at = Slide(at, {motion.x, 0, motion.z}, Pass::Side, attempt);
    at = Slide(at, {0, -(fall + stepped), 0}, Pass::Down, attempt);
    attempt.center = at;
    if (walking && settings_.stepOffset > 0 && motion.y <= 0 &&
        !HasFlags(attempt.flags, CollisionFlags::Below))
        FollowGround(attempt);
    return attempt;
}

Vector3 CollideAndSlide::Slide(const Vector3& center, const Vector3& motion, Pass pass, Attempt& attempt) {
    const float total = motion.magnitude();
    if (total < kMinMove)
        return center;
    const Vector3 original = motion / total;
    const Vector3 up{0, 1, 0};
    Vector3 planes[kIterations];
    Vector3 at = center;
    Vector3 remaining = motion;
    for (int i = 0; i < kIterations; ++i) {
        const float length = remaining.magnitude();
        if (length < kMinMove)
            break;
        const Vector3 direction = remaining / length;
        SweepHit hit;
        if (!sweeper_.Sweep(at, direction, length + settings_.skinWidth, hit)) {
            at += remaining;
            break;
        }
        // Backing off along the motion keeps the skin width between the capsule and the surface.
        const float cosine = std::max(-Vector3::Dot(direction, hit.normal), kMinBackOffCosine);
        const float advance = std::clamp(hit.distance - settings_.skinWidth / cosine, 0.0f, length);
        at += direction * advance;
        contacts_.push_back({hit, direction, advance});
        if (pass == Pass::Up)
            break;
        const bool walkable =
            pass == Pass::Down ? Walkable(hit, at) : hit.normal.y >= settings_.walkableNormalY;
        if (pass == Pass::Down && walkable) {
            attempt.flags |= CollisionFlags::Below;
            attempt.groundHeight = hit.point.y;
            break;
        }
        Vector3 plane = hit.normal;
        if (!walkable) {
            attempt.flags |= CollisionFlags::Sides;
            attempt.steepLanding = attempt.steepLanding || pass == Pass::Down;
            if (pass == Pass::Side) {
                attempt.sideBlocked = true;
                attempt.lowestBlock = std::min(attempt.lowestBlock, hit.point.y);
            }
            // A wall met sideways blocks as if upright, so it cannot be climbed by sliding.
            const Vector3 flat = Clip(hit.normal, up);
            if (pass == Pass::Side && flat.sqrMagnitude() > 1e-8f)
                plane = flat.normalized();
        }
        planes[i] = plane;
        remaining = SlideAlong(direction * (length - advance), planes, i + 1);
        if (Vector3::Dot(remaining, original) <= 0)
            break;
    }
    return at;
}

bool CollideAndSlide::Walkable(const SweepHit& hit, const Vector3& center) const {
    if (hit.normal.y >= settings_.walkableNormalY)
        return true;
    if (hit.normal.y <= 0)
        return false;
    // Just past the contact, away from the capsule's axis, lies the top of the edge it rests on;
    // on a steep slope the probe starts inside the slope or meets it steep.
    Vector3 away{hit.point.x - center.x, 0, hit.point.z - center.z};
    if (away.sqrMagnitude() < 1e-10f)
        return false;
    away = away.normalized();
    Vector3 normal;
    return sweeper_.GroundBelow(hit.point + away * kEdgeProbe + Vector3{0, kEdgeProbeHeight, 0},
                                2 * kEdgeProbeHeight, normal) &&
           normal.y >= settings_.walkableNormalY;
}

void CollideAndSlide::FollowGround(Attempt& attempt) {
    SweepHit hit;
    const Vector3 down{0, -1, 0};
    if (!sweeper_.Sweep(attempt.center, down, settings_.stepOffset + settings_.skinWidth, hit) ||
        !Walkable(hit, attempt.center))
        return;
    const float drop = std::max(0.0f, hit.distance - settings_.skinWidth);
    attempt.center += down * drop;
    attempt.flags |= CollisionFlags::Below;
    attempt.groundHeight = hit.point.y;
    contacts_.push_back({hit, down, drop});
}

}  // namespace eng::detail
