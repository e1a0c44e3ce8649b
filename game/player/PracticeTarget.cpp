/*
 * Counts bullet hits and their scaled damage, and recolours the face until a delayed EndFlash
 * restores it.
 */
#include "game/player/PracticeTarget.h"

#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerBullet.h"

namespace Kelvane {

void PracticeTarget::Reflect(eng::TypeBuilder<PracticeTarget>& type) {
    type.Field<&PracticeTarget::face>("face")
        .Field<&PracticeTarget::hitColor>("hitColor")
        .Field<&PracticeTarget::flashTime>("flashTime")
        .Op<&PracticeTarget::EndFlash>("EndFlash");
}

void PracticeTarget::Awake() {
    // Read once, before any hit, so a hit during a flash cannot make the flash colour the rest
    // colour.
    if (const eng::MeshRenderer* renderer = face.Get())
        _restColor = renderer->material().color;
}

void PracticeTarget::OnBulletHit(PlayerBullet& bullet) {
    ++_hits;
    _damageTaken += bullet.damage * _damageMultiplier;
    eng::MeshRenderer* renderer = face.Get();
    if (!renderer)
        return;
    eng::Material flash = renderer->material();
    flash.color = hitColor;
    renderer->SetMaterial(std::move(flash));
    // Drops the pending end so that each hit gets a full flash: with 0.12 seconds, hits at 0 and
    // 0.1 end the flash at 0.22.
    CancelInvoke("EndFlash");
    Invoke("EndFlash", flashTime);
}

void PracticeTarget::EndFlash() {
    eng::MeshRenderer* renderer = face.Get();
    if (!renderer)
        return;
    eng::Material rest = renderer->material();
    rest.color = _restColor;
    renderer->SetMaterial(std::move(rest));
}

}  // namespace Kelvane
