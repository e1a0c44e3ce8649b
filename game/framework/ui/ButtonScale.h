#pragma once

#include "game/framework/ui/BaseButton.h"

namespace Zorvik::UI {

/// A button whose `target` shrinks to 0.8 while pressed and grows back to 1 when released, each over
/// 0.1 s.
class ButtonScale : public BaseButton {
public:
    void AnimatePress() override;
    void AnimateUnpress() override;

private:
    void ScaleTargetTo(float scale);
};

}  // namespace Zorvik::UI
