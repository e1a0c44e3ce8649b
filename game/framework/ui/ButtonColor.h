#pragma once

#include "engine/core/math/Color.h"
#include "game/framework/ui/BaseButton.h"

namespace Zorvik::UI {

/// A button whose own graphic (its image, else its text) turns `pressedColor` while pressed and back
/// to the colour it had at creation when released, each over 0.2 s. Without an image or a text its
/// creation fails with NotImplementedException.
class ButtonColor : public BaseButton {
public:
    eng::Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};

    void AnimatePress() override;
    void AnimateUnpress() override;

    static void Reflect(eng::TypeBuilder<ButtonColor>& type);

protected:
    void Awake() override;

    eng::Color normalColor;
};

}  // namespace Zorvik::UI
