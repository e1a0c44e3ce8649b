#include "game/ui/hud/Pause.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "engine/ui/BaseEventData.h"
#include "game/framework/events/Events.h"
#include "game/ui/hud/PanelFocus.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void Pause::Reflect(eng::TypeBuilder<Pause>& type) {
    type.Op<&Pause::OnResume>("OnResume")
        .Op<&Pause::OnReplay>("OnReplay")
        .Op<&Pause::OnLoadHome>("OnLoadHome");
}

void Pause::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::GamePaused, {this, &Pause::ShowPanel}, on);
    Subscription(Events::GameResumed, {this, &Pause::HidePanel}, on);
    Subscription(Events::GameLoadHomeScene, {this, &Pause::HidePanel}, on);
    Subscription(Events::GameReplay, {this, &Pause::HidePanel}, on);
}

void Pause::OnResume() {
    Zorvik::Events::GameResumeRequested.Call();
}
void Pause::OnReplay() {
    Zorvik::Events::GameReplayRequested.Call();
}
void Pause::OnLoadHome() {
    Zorvik::Events::GameLoadHomeSceneRequested.Call();
}

void Pause::OnBack(eng::BaseEventData& eventData) {
    eventData.Use();
    OnResume();
}

void Pause::OnStartShowing() {
    FocusFirstButton(gameObject());
}

}  // namespace Kelvane::UI
