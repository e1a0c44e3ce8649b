#include "game/ui/hud/Finish.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/ui/hud/PanelFocus.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void Finish::Reflect(eng::TypeBuilder<Finish>& type) {
    type.Op<&Finish::OnReplay>("OnReplay").Op<&Finish::OnLoadHome>("OnLoadHome");
}

void Finish::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::GameFinished, {this, &Finish::ShowPanel}, on);
    Subscription(Events::GameLoadHomeScene, {this, &Finish::HidePanel}, on);
    Subscription(Events::GameReplay, {this, &Finish::HidePanel}, on);
}

void Finish::OnReplay() {
    Zorvik::Events::GameReplayRequested.Call();
}
void Finish::OnLoadHome() {
    Zorvik::Events::GameLoadHomeSceneRequested.Call();
}

void Finish::OnStartShowing() {
    FocusFirstButton(gameObject());
}

}  // namespace Kelvane::UI
