/*
 * Press and release each kill the running sequences before they start a fade, so two fades do not
 * pull the graphic towards different colours.
 */
#include "game/framework/ui/ButtonColor.h"

#include "engine/core/reflect/TypeRegistry.h"

namespace Zorvik::UI {

namespace {
constexpr float kPressTime = 0.2f;
}  // namespace

void ButtonColor::Reflect(eng::TypeBuilder<ButtonColor>& type) {
    type.Field<&ButtonColor::pressedColor>("pressedColor");
}

void ButtonColor::Awake() {
    BaseButton::Awake();
    // Taken before a press tints the graphic.
    normalColor = GetColor();
}

void ButtonColor::AnimatePress() {
    KillSequences(false);
    Sequence({Color(pressedColor, kPressTime)});
}

void ButtonColor::AnimateUnpress() {
    KillSequences(false);
    Sequence({Color(normalColor, kPressTime)});
}

}  // namespace Zorvik::UI
