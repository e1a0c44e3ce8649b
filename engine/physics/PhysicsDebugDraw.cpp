/*
 * Draws the physics world as coloured lines, collision shapes first and contact points after them.
 * While enabled, a system in the Animation phase calls Draw, which walks Bullet's collision
 * objects and hands each to DrawShape with a colour from ColorOf. The shapes and transforms are
 * read from Bullet rather than from the colliders' settings, so the lines show what the simulation
 * works with. All lines go to the world's DebugLines service.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/world/World.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ProxyOwner.h"
#include "engine/render/DebugLines.h"

namespace eng {
namespace {

using detail::FromBullet;

// Points this close count as touching, as they do for collision messages.
constexpr float kTouchDistance = 0.01f;

Color ColorOf(const btCollisionObject& object) {
    if (const detail::ColliderProxy* proxy = detail::ColliderOwner(object)) {
        switch (proxy->role) {
            case detail::ProxyRole::Static:
                return PhysicsDebugDraw::kStaticColor;
            case detail::ProxyRole::Trigger:
                return PhysicsDebugDraw::kTriggerColor;
            case detail::ProxyRole::BodyPart:
            case detail::ProxyRole::Controller:
                return PhysicsDebugDraw::kBodyColor;
        }
    }
    // Reached when ColliderOwner gives null, so such objects share the colour of body parts and
    // controllers.
    return PhysicsDebugDraw::kBodyColor;
}

/// Adds the edges of each triangle it is given, placed by a transform, up to kMaxMeshSegments.
class TriangleEdges final : public btTriangleCallback {
public:
    TriangleEdges(DebugLines& lines, const btTransform& place, Color color)
        : lines_(lines), place_(place), color_(color) {}

    void processTriangle(btVector3* triangle, int, int) override {
        // Room for all three edges is checked first, so no triangle is left half outlined. The
        // callback cannot stop the walk, so later triangles still arrive and are skipped.
        if (segments_ + 3 > PhysicsDebugDraw::kMaxMeshSegments)
            return;
        const Vector3 corners[3] = {FromBullet(place_ * triangle[0]), FromBullet(place_ * triangle[1]),
                                    FromBullet(place_ * triangle[2])};
        // The modulo closes the outline: k = 0, 1, 2 gives the edges 0-1, 1-2 and 2-0.
        for (int k = 0; k < 3; ++k) lines_.DrawLine(corners[k], corners[(k + 1) % 3], color_);
        segments_ += 3;
    }

private:
    DebugLines& lines_;
    // Held by reference, so the transform must outlive this object.
    const btTransform& place_;
    Color color_;
    // DrawShape makes a new TriangleEdges for each concave shape, so the limit applies per shape,
    // not per frame.
    std::size_t segments_ = 0;
};

void DrawShape(DebugLines& lines, const btCollisionShape& shape, const btTransform& place, Color color) {
    const Vector3 origin = FromBullet(place.getOrigin());
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            // Bullet keeps a box's extents reduced by its collision margin; this getter adds the
            // margin back to give the full size.
            lines.DrawBox(origin, FromBullet(place.getRotation()), FromBullet(box.getHalfExtentsWithMargin()),
                          color);
            return;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            lines.DrawSphere(origin, static_cast<const btSphereShape&>(shape).getRadius(), color);
            return;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 half(0, 0, 0);
            // Half the distance between the cap centres, caps not included: a capsule of radius
            // 0.5 and total height 2 has its centres at -0.5 and +0.5 on the up axis.
            half[capsule.getUpAxis()] = capsule.getHalfHeight();
            lines.DrawCapsule(FromBullet(place * -half), FromBullet(place * half), capsule.getRadius(),
                              color);
            return;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // Child transforms are relative to the compound, so place is applied first; nested
                // compounds resolve the same way.
                DrawShape(lines, *compound.getChildShape(i), place * compound.getChildTransform(i), color);
            }
            return;
        }
        default:
            break;
    }
    btVector3 low;
    btVector3 high;
    // Bounds are taken in the shape's own frame because place is applied afterwards. For a concave
    // shape they also serve as the region to visit, which takes in all its triangles.
    shape.getAabb(btTransform::getIdentity(), low, high);
    if (shape.isConcave()) {
        TriangleEdges edges(lines, place, color);
        static_cast<const btConcaveShape&>(shape).processAllTriangles(&edges, low, high);
        return;
    }
    // A shape of another kind shows as its bounding box.
    lines.DrawBox(FromBullet(place * ((low + high) * 0.5f)), FromBullet(place.getRotation()),
                  FromBullet((high - low) * 0.5f), color);
}

void DrawContacts(DebugLines& lines, btDispatcher& dispatcher) {
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // A manifold can keep points whose surfaces are still apart. Overlap has a negative
            // distance, so -0.02 is drawn and 0.03 is skipped.
            if (point.getDistance() > kTouchDistance)
                continue;
            const Vector3 at = FromBullet(point.getPositionWorldOnB());
            const Vector3 normal = FromBullet(point.m_normalWorldOnB);
            const Color c = PhysicsDebugDraw::kContactColor;
            constexpr float s = PhysicsDebugDraw::kCrossSize;
            lines.DrawLine(at - Vector3::right * s, at + Vector3::right * s, c);
            lines.DrawLine(at - Vector3::up * s, at + Vector3::up * s, c);
            lines.DrawLine(at - Vector3::forward * s, at + Vector3::forward * s, c);
            // The normal starts on the second object's surface and points towards the first.
            lines.DrawLine(at, at + normal * PhysicsDebugDraw::kNormalLength, c);
        }
    }
}

}  // namespace

PhysicsDebugDraw::PhysicsDebugDraw(World& world) : world_(world) {
    // The last phase systems run in before Render: the frame's physics steps are done by then.
    system_ = world_.AddSystem(FramePhase::Animation, [this] {
        // Tested on each run, so the system stays registered while drawing is off.
        if (enabled_)
            Draw();
    });
}

PhysicsDebugDraw::~PhysicsDebugDraw() {
    // The system's lambda captures this, so it must not stay registered after the object is gone;
    // the world must therefore outlive this object.
    world_.RemoveSystem(system_);
}

void PhysicsDebugDraw::Draw() {
    btDiscreteDynamicsWorld& dynamics = world_.Service<detail::PhysicsWorld>().dynamics();
    DebugLines& lines = world_.Service<DebugLines>();
    const btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& object = *objects[i];
        DrawShape(lines, *object.getCollisionShape(), object.getWorldTransform(), ColorOf(object));
    }
    DrawContacts(lines, *dynamics.getDispatcher());
}

}  // namespace eng
