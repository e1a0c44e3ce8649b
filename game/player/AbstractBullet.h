#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"

namespace eng {
struct RaycastHit;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Kelvane {

class BulletDecals;

/// A shot in flight: it moves in a straight line at constant speed from where it was made, tests each
/// frame's stretch of its path against `hitLayers`, and on the first hit leaves decals, hands the hit
/// to its kind (OnBulletCollision) and is destroyed at the end of that frame. It is destroyed
/// `lifeTime` seconds after it was made in any case.
class AbstractBullet : public eng::Behaviour {
public:
    /// Units per second along the flight line.
    float speed = 100;
    /// Read by whatever it hits.
    float damage = 1;
    /// Scaled seconds from creation to destruction.
    float lifeTime = 0;
    eng::LayerMask hitLayers;
    /// Impact marks by surface; none leaves no decals.
    eng::Ref<BulletDecals> decals;

    static void Reflect(eng::TypeBuilder<AbstractBullet>& type);

protected:
    AbstractBullet() = default;

    void Awake() override;
    void Update() override;

    virtual void OnBulletCollision(const eng::RaycastHit& hit) = 0;

private:
    void InstantiateDecals(const eng::RaycastHit& hit) const;

    float _startShootTime = 0;
    eng::Vector3 _startPosition;
    eng::Vector3 _startDirection;
};

}  // namespace Kelvane
