#include "game/ui/hud/PermanentMobileInput.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void PermanentMobileInput::Reflect(eng::TypeBuilder<PermanentMobileInput>& type) {
    type.Field<&PermanentMobileInput::touchpads>("touchpads")
        .Op<&PermanentMobileInput::OnPauseGameClick>("OnPauseGameClick");
}

void PermanentMobileInput::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &PermanentMobileInput::ShowPanel}, on);
    Subscription(Events::GameResumed, {this, &PermanentMobileInput::ShowPanel}, on);
    Subscription(Events::GamePaused, {this, &PermanentMobileInput::HidePanel}, on);
    Subscription(Events::GameFinished, {this, &PermanentMobileInput::HidePanel}, on);
}

void PermanentMobileInput::OnPauseGameClick() {
    Zorvik::Events::GamePauseRequested.Call();
}

// A pad that is not pressed is not read: its drag values stay for when it is.
void PermanentMobileInput::Update() {
    for (const eng::Ref<Touchpad>& entry : touchpads) {
        Touchpad* pad = entry.Get();
        if (!pad)
            continue;
        const bool pressed = pad->IsPressed();
        InputController::SetVerticalRotation(pressed ? pad->VerticalValue() : 0);
        InputController::SetHorizontalRotation(pressed ? pad->HorizontalValue() : 0);
        if (pressed)
            return;
    }
}

}  // namespace Kelvane::UI
