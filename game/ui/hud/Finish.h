#pragma once

#include "game/framework/ui/CanvasElement.h"

namespace Kelvane::UI {

/// The panel shown once the play has finished (replay, home); its first button takes the keyboard
/// and gamepad focus when it shows.
class Finish : public Zorvik::UI::CanvasElement {
public:
    void OnReplay();
    void OnLoadHome();

    void Subscribe() override;
    void Unsubscribe() override;

    static void Reflect(eng::TypeBuilder<Finish>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on);
    void ShowPanel() { Show(); }
    void HidePanel() { Hide(); }
};

}  // namespace Kelvane::UI
