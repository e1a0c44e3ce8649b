#pragma once

#include <string>

#include "engine/core/object/Ref.h"
#include "game/player/AbstractGrenade.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace Kelvane {

/// The player's grenade: kills soldiers, blows up vehicles, tells the player and zombies of the hit,
/// and shows its countdown on an optional text and radial image.
class PlayerGrenade final : public AbstractGrenade {
public:
    PlayerGrenade() {
        delay = 5;
        explosionRadius = 5;
        explosionForce = 1000;
    }

    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::Text> infoText;

    /// The countdown as shown: seconds left rounded up, two digits ("05s" with 4.2 s left).
    static std::string CountdownText(float secondsLeft);

    static void Reflect(eng::TypeBuilder<PlayerGrenade>& type);

protected:
    void Update() override;
    void AbstractImpact(std::span<eng::Collider* const> colliders) override;
};

}  // namespace Kelvane
