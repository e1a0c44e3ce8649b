/*
 * Each frame computes the bullet's next point from its launch data, tests the line from its
 * present position to that point, and then either moves there or handles the hit. Each line starts
 * where the previous one ended, so a fast bullet does not jump over a thin collider between
 * frames.
 */
#include "game/player/AbstractBullet.h"

#include <string>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/BulletDecals.h"

namespace Kelvane {

void AbstractBullet::Reflect(eng::TypeBuilder<AbstractBullet>& type) {
    type.Field<&AbstractBullet::speed>("speed")
        .Field<&AbstractBullet::damage>("damage")
        .Field<&AbstractBullet::lifeTime>("lifeTime")
        .Field<&AbstractBullet::hitLayers>("hitLayers")
        .Field<&AbstractBullet::decals>("decals");
}

void AbstractBullet::Awake() {
    // The flight line is fixed here; turning the object later does not change its course.
    _startShootTime = eng::Time::time();
    _startPosition = transform().position();
    _startDirection = transform().forward();
    eng::Destroy(gameObject(), lifeTime);
}

void AbstractBullet::Update() {
    // Measured from the start rather than accumulated, so uneven frames do not bend the path.
    const float flown = speed * (eng::Time::time() - _startShootTime);
    // At speed 100 and 0.05 s after launch, flown is 5, so the point lies 5 units from the start
    // however many frames have passed.
    const eng::Vector3 next = _startPosition + _startDirection * flown;
    eng::RaycastHit hit;
    if (!eng::Physics::Linecast(transform().position(), next, &hit, hitLayers)) {
        transform().SetPosition(next);
        return;
    }
    // The bullet has not been moved, so its position is still the last free point; the impact
    // point is in the hit.
    InstantiateDecals(hit);
    OnBulletCollision(hit);
    eng::Destroy(gameObject());
}

void AbstractBullet::InstantiateDecals(const eng::RaycastHit& hit) const {
    const BulletDecals* table = decals.Get();
    if (!table)
        return;
    // A collider without a material of its own has no surface kind, and so no marks.
    const auto& material = hit.collider->sharedMaterial();
    if (!material)
        return;
    const std::string& surface = material->name();
    const eng::Quaternion rotation = eng::Quaternion::FromToRotation(eng::Vector3::up, hit.normal);
    // As a child of the object hit, a mark moves along with it.
    eng::Transform* parent = hit.transform();
    for (const BulletDecals::DecalProperty& entry : table->decalProperties) {
        const std::string& wanted = entry.surfacePhysicMaterial.name();
        // This is a substring test, so a wanted "Metal" also matches "Metal (Instance)". An empty
        // name would match every surface, hence the separate check.
        if (wanted.empty() || surface.find(wanted) == std::string::npos)
            continue;
        for (const eng::Ref<eng::GameObject>& decalTemplate : entry.decalTemplates) {
            const eng::GameObject* original = decalTemplate.Get();
            if (!original)
                continue;  // reported when the table was loaded
            eng::GameObject& copy = eng::Instantiate(*original, hit.point, rotation, parent);
            const auto* effect = copy.GetComponentInChildren<eng::ParticleSystem>();
            eng::Destroy(copy, effect ? effect->duration() : table->destroyTime);
        }
    }
}

}  // namespace Kelvane
