#pragma once

#include "engine/core/object/Ref.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/CanvasElement.h"

namespace Kelvane::UI {

/// The player's health bar: filled to the share of the player's health at every change.
class PlayerHP : public Zorvik::UI::CanvasElement {
public:
    eng::Ref<eng::Image> healthBar;

    void Subscribe() override;
    void Unsubscribe() override;

    static void Reflect(eng::TypeBuilder<PlayerHP>& type);

private:
    void Subscriptions(bool on);
    void ShowPanel() { Show(); }
    void HidePanel() { Hide(); }
    void OnPlayerChangedHP();
};

}  // namespace Kelvane::UI
