#include "game/ui/hud/Downloading.h"

#include <string>

#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"
#include "game/framework/events/Events.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

void Downloading::Reflect(eng::TypeBuilder<Downloading>& type) {
    type.Field<&Downloading::progressWidth>("progressWidth")
        .Field<&Downloading::foreground>("foreground")
        .Field<&Downloading::progressTextHolder>("progressTextHolder")
        .Field<&Downloading::progressText>("progressText");
}

void Downloading::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::GameLoadHomeScene, {this, &Downloading::ShowPanel}, on);
    Subscription(Events::GameReplay, {this, &Downloading::ShowPanel}, on);
}

void Downloading::OnStartShowing() {
    CanvasElement::OnStartShowing();
    FillProgress();
}

void Downloading::FillProgress() {
    StartRoutine(FillProgressRoutine());
}

eng::Routine Downloading::FillProgressRoutine() {
    float t = 0;
    while (t < 1) {
        Draw(t);
        t += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
}

void Downloading::Draw(float t) {
    if (foreground)
        foreground->SetFillAmount(t);
    if (progressText)
        progressText->SetText(std::to_string(static_cast<int>(t * 100)) + "%");
    if (progressTextHolder)
        progressTextHolder->SetPositionX(t * progressWidth);
}

}  // namespace Kelvane::UI
