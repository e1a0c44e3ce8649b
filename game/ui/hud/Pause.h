#pragma once

#include "engine/ui/EventHandlers.h"
#include "game/framework/ui/CanvasElement.h"

namespace Kelvane::UI {

/// The pause panel (resume, replay, home), shown while the game is paused. When it shows, its first
/// button takes the keyboard and gamepad focus; the back key (Escape, the east button) resumes.
class Pause : public Zorvik::UI::CanvasElement, public eng::BackHandler {
public:
    void OnResume();
    void OnReplay();
    void OnLoadHome();

    void Subscribe() override;
    void Unsubscribe() override;
    void OnBack(eng::BaseEventData& eventData) override;

    static void Reflect(eng::TypeBuilder<Pause>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on);
    void ShowPanel() { Show(); }
    void HidePanel() { Hide(); }
};

}  // namespace Kelvane::UI
