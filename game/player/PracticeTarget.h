#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemyDamagable.h"

namespace eng {
class MeshRenderer;
}

namespace Kelvane {

/// A practice target for the player's bullets: a hit part that counts the hits and the damage it
/// took and flashes its face for a moment on every hit.
class PracticeTarget : public EnemyDamagable {
public:
    /// The renderer that flashes; its colour when the target wakes is its rest colour.
    eng::Ref<eng::MeshRenderer> face;
    eng::Color hitColor{1, 0.15f, 0.1f, 1};
    /// Seconds a flash lasts.
    float flashTime = 0.12f;

    int hits() const { return _hits; }
    /// The bullets' damage times this part's multiplier, summed.
    float damageTaken() const { return _damageTaken; }

    void OnBulletHit(PlayerBullet& bullet) override;

    static void Reflect(eng::TypeBuilder<PracticeTarget>& type);

protected:
    void Awake() override;

private:
    void EndFlash();

    eng::Color _restColor;
    int _hits = 0;
    float _damageTaken = 0;
};

}  // namespace Kelvane
