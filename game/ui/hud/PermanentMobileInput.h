#pragma once

#include <vector>

#include "engine/core/object/Ref.h"
#include "game/player/Touchpad.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The touch controls that are there during the whole play: the look pads and the pause button.
/// Every frame while shown it hands the look of the first pressed pad of `touchpads` (in order) to
/// the input store, 0 when none is pressed. Hidden while the game is paused or finished.
class PermanentMobileInput : public HudPanel {
public:
    std::vector<eng::Ref<Touchpad>> touchpads;

    void OnPauseGameClick();

    static void Reflect(eng::TypeBuilder<PermanentMobileInput>& type);

protected:
    void Update() override;

private:
    void Subscriptions(bool on) override;
};

}  // namespace Kelvane::UI
