#pragma once

#include "engine/ui/EventHandlers.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The pause panel (resume, replay, home), shown while the game is paused. When it shows, its first
/// button takes the keyboard and gamepad focus; the back key (Escape, the east button) resumes.
class Pause : public HudPanel, public eng::BackHandler {
public:
    void OnResume();
    void OnReplay();
    void OnLoadHome();

    void OnBack(eng::BaseEventData& eventData) override;

    static void Reflect(eng::TypeBuilder<Pause>& type);

protected:
    void OnStartShowing() override;

private:
    void Subscriptions(bool on) override;
};

}  // namespace Kelvane::UI
