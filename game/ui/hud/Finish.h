#pragma once

#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The panel shown once the play has finished (replay, home); its first button takes the keyboard
/// and gamepad focus when it shows.
class Finish : public HudPanel {
public:
    void OnReplay();
    void OnLoadHome();

    static void Reflect(eng::TypeBuilder<Finish>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on) override;
};

}  // namespace Kelvane::UI
