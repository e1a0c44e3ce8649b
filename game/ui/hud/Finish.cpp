#include "game/ui/hud/Finish.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/ui/hud/PanelFocus.h"

namespace Kelvane::UI {

void Finish::Reflect(eng::TypeBuilder<Finish>& type) {
    type.Op<&Finish::OnReplay>("OnReplay").Op<&Finish::OnLoadHome>("OnLoadHome");
}

void Finish::Subscribe() {
    using Zorvik::Events;
    Events::GameFinished += {this, &Finish::ShowPanel};
    Events::GameLoadHomeScene += {this, &Finish::HidePanel};
    Events::GameReplay += {this, &Finish::HidePanel};
}

void Finish::Unsubscribe() {
    using Zorvik::Events;
    Events::GameFinished -= {this, &Finish::ShowPanel};
    Events::GameLoadHomeScene -= {this, &Finish::HidePanel};
    Events::GameReplay -= {this, &Finish::HidePanel};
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
