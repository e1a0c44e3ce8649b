#include "engine/ui/UiGallery.h"

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Toggle.h"

namespace eng {

const EngineType<UiGallery, Behaviour> kUiGalleryType("UiGallery");

void UiGallery::Reflect(TypeBuilder<UiGallery>& type) {
    type.Field<&UiGallery::status_>("status")
        .Field<&UiGallery::sliderLabel_>("sliderLabel")
        .Field<&UiGallery::sliderBar_>("sliderBar")
        .Field<&UiGallery::difficulty_>("difficulty")
        .Op<&UiGallery::OnButton>("OnButton")
        .Op<&UiGallery::OnSlider>("OnSlider")
        .Op<&UiGallery::ShowDifficulty>("ShowDifficulty")
        .Op<&UiGallery::OnSound>("OnSound");
}

void UiGallery::Show(std::string action) {
    Log::Info("UiGallery: " + action);
    if (Text* status = status_.Get())
        status->SetText("Last: <b>" + action + "</b>");
    last_ = std::move(action);
}

void UiGallery::OnButton(std::string name) {
    Show("clicked " + name);
}

void UiGallery::OnSlider(float value) {
    const int shown = static_cast<int>(std::lround(value));
    if (Text* label = sliderLabel_.Get())
        label->SetText("Volume " + std::to_string(shown) + "%");
    if (Image* bar = sliderBar_.Get())
        bar->SetFillAmount(value / 100.0f);
    last_ = "slider " + std::to_string(shown);
}

void UiGallery::ShowDifficulty() {
    ToggleGroup* group = difficulty_.Get();
    if (!group)
        return;
    const auto on = group->ActiveToggles();
    // The toggle going off and the one coming on both call this for one change.
    if (!on.empty() && last_ != "difficulty " + on.front()->gameObject().name())
        Show("difficulty " + on.front()->gameObject().name());
}

void UiGallery::OnSound(bool on) {
    Show(on ? "sound on" : "sound off");
}

void UiGallery::OnBack(BaseEventData& eventData) {
    Show("back");
    eventData.Use();
}

}  // namespace eng
