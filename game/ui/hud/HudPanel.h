#pragma once

#include "game/framework/ui/CanvasElement.h"

namespace Kelvane::UI {

/// A play-HUD panel that lists its event subscriptions once, in `Subscriptions`, so that its
/// Unsubscribe removes exactly what its Subscribe added; `ShowPanel` / `HidePanel` are the
/// argument-less handlers most of those subscriptions show or hide it with.
class HudPanel : public Zorvik::UI::CanvasElement {
public:
    void Subscribe() final { Subscriptions(true); }
    void Unsubscribe() final { Subscriptions(false); }

protected:
    /// Adds (`on`) or removes (not `on`) every subscription of the panel.
    virtual void Subscriptions(bool on) = 0;
    void ShowPanel() { Show(); }
    void HidePanel() { Hide(); }
};

}  // namespace Kelvane::UI
