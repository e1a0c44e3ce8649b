#pragma once

#include <string>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

template <class T>
class TypeBuilder;

/// The interface demo's answers (Demo_UI): the gallery's buttons, slider and toggles call its
/// operations by name, and each writes what happened into the status text and the log.
class UiGallery final : public Behaviour, public BackHandler {
public:
    /// A button was clicked; `name` is the button's.
    void OnButton(std::string name);
    /// The slider moved: its label shows the value and the bar fills to it (value 0..100).
    void OnSlider(float value);
    /// A toggle of the difficulty group changed: shows the one that is on.
    void ShowDifficulty();
    void OnSound(bool on);
    void OnBack(BaseEventData& eventData) override;

    const std::string& lastAction() const { return last_; }

    static void Reflect(TypeBuilder<UiGallery>& type);

private:
    void Show(std::string action);

    Ref<Text> status_;
    Ref<Text> sliderLabel_;
    Ref<Image> sliderBar_;
    Ref<ToggleGroup> difficulty_;
    std::string last_;
};

}  // namespace eng
