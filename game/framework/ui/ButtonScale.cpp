/*
 * Press and release share one helper, which kills the running sequences before it scales the
 * target.
 */
#include "game/framework/ui/ButtonScale.h"

#include "engine/core/object/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace Zorvik::UI {

namespace {
constexpr float kPressedScale = 0.8f;
constexpr float kPressTime = 0.1f;
}  // namespace

void ButtonScale::AnimatePress() {
    ScaleTargetTo(kPressedScale);
}

void ButtonScale::AnimateUnpress() {
    // The resting scale is a fixed 1, whatever scale the target had before the press.
    ScaleTargetTo(1);
}

void ButtonScale::ScaleTargetTo(float scale) {
    KillSequences(false);
    if (eng::Image* picture = Target())
        Sequence({eng::TweenShortcuts::Scale(picture->transform(), scale, kPressTime)});
}

}  // namespace Zorvik::UI
