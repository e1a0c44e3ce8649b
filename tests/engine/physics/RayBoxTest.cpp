#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/RayBox.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Quaternion;
using eng::Vector3;
using eng::detail::OrientedBox;
using eng::detail::SegmentEntersBox;

const Vector3 kCenter{1, 2, -1};
const Vector3 kSize{2, 1, 3};
const Quaternion kRotation = Quaternion::Euler(20, 35, 10);

OrientedBox TiltedBox() {
    OrientedBox box;
    box.center = kCenter;
    box.axes[0] = kRotation * Vector3::right;
    box.axes[1] = kRotation * Vector3::up;
    box.axes[2] = kRotation * Vector3::forward;
    box.half[0] = kSize.x / 2;
    box.half[1] = kSize.y / 2;
    box.half[2] = kSize.z / 2;
    return box;
}

/// The same box as a collider, for Bullet's ray test to answer.
void MakeTiltedCollider() {
    test::MakeBox("Box", kCenter, kSize).transform().SetRotation(kRotation);
}

/// A point `local` in the box's own space.
Vector3 InBox(const Vector3& local) {
    return kCenter + kRotation * local;
}

/// The box grown (or shrunk, for a negative `by`) by `by` on every side.
OrientedBox Grown(OrientedBox box, float by) {
    for (float& half : box.half) half += by;
    return box;
}

// The slab test agrees with Bullet's ray test on whether and where a segment enters a box and
// through which face, over segments in every direction around a tilted box (a fixed pseudo-random
// set). Bullet's test is iterative: it stops up to a few centimetres before the surface when the
// segment is not square to the face, and its answer near an edge is rough, so segments whose
// answer changes within 2 cm of the surface are left out. The exact figures are checked below.
TEST(PhysicsRayBox, AgreesWithBulletsRayTest) {
    test::TestWorld world;
    MakeTiltedCollider();
    const OrientedBox box = TiltedBox();
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 8 - 4;
    };
    int hits = 0;
    int misses = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 from = kCenter + Vector3{next(), next(), next()};
        const Vector3 to = kCenter + Vector3{next(), next(), next()};
        float fraction = -1;
        Vector3 normal;
        const bool slab = SegmentEntersBox(from, to, box, fraction, normal);
        float outer = -1;
        float inner = -1;
        Vector3 outerNormal;
        Vector3 innerNormal;
        const bool clear = SegmentEntersBox(from, to, Grown(box, 0.02f), outer, outerNormal) ==
                               SegmentEntersBox(from, to, Grown(box, -0.02f), inner, innerNormal) &&
                           (!slab || Vector3::Dot(outerNormal, innerNormal) > 0.999f);
        if (!clear)
            continue;
        eng::RaycastHit expected;
        const std::string label = "segment " + std::to_string(i);
        ASSERT_EQ(slab, eng::Physics::Linecast(from, to, &expected)) << label;
        if (!slab) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_NEAR(fraction * Vector3::Distance(from, to), expected.distance, 0.1f) << label;
        EXPECT_GT(Vector3::Dot(normal, expected.normal), 0.99f) << label;
    }
    // The set reaches the box often enough, and misses it often enough, to mean something.
    EXPECT_GT(hits, 40);
    EXPECT_GT(misses, 40);
}

TEST(PhysicsRayBox, EdgesInsidesAndShortSegments) {
    struct Case {
        const char* name;
        Vector3 from;  // in the box's space: half extents (1, 0.5, 1.5)
        Vector3 to;
        bool hits;
        Vector3 normal;  // in the box's space
        float fraction;
    };
    const Case cases[] = {
        {"down onto the top", {0.2f, 2, 0.3f}, {0.2f, -2, 0.3f}, true, {0, 1, 0}, 0.375f},
        {"a centimetre inside the top's edge", {0.99f, 1, 0}, {0.99f, 0, 0}, true, {0, 1, 0}, 0.5f},
        {"a centimetre past the top's edge", {1.01f, 1, 0}, {1.01f, -1, 0}, false, {}, 0},
        {"into the side, up from below", {-3, -0.4f, 1}, {-0.5f, -0.15f, 1}, true, {-1, 0, 0}, 0.8f},
        {"ending a centimetre short", {0, 1.51f, 0}, {0, 0.51f, 0}, false, {}, 0},
        {"along the top, just above it", {-3, 0.51f, 0}, {3, 0.51f, 0}, false, {}, 0},
        {"from inside", {0, 0, 0}, {0, -3, 0}, false, {}, 0},
        {"pointing away", {0, 1, 0}, {0, 3, 0}, false, {}, 0},
    };
    const OrientedBox box = TiltedBox();
    for (const Case& c : cases) {
        float fraction = -1;
        Vector3 normal;
        const bool hit = SegmentEntersBox(InBox(c.from), InBox(c.to), box, fraction, normal);
        ASSERT_EQ(hit, c.hits) << c.name;
        if (!hit)
            continue;
        EXPECT_NEAR(fraction, c.fraction, 1e-4f) << c.name;
        EXPECT_GT(Vector3::Dot(normal, kRotation * c.normal), 0.9999f) << c.name;
    }
}

}  // namespace
