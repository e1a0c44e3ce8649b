#pragma once

#include "engine/core/object/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The player's health bar: filled to the share of the player's health at every change.
class PlayerHP : public HudPanel {
public:
    eng::Ref<eng::Image> healthBar;

    static void Reflect(eng::TypeBuilder<PlayerHP>& type);

private:
    void Subscriptions(bool on) override;
    void OnPlayerChangedHP();
};

}  // namespace Kelvane::UI
