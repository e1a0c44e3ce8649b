#pragma once

#include "engine/core/reflect/AssetRef.h"
#include "engine/ui/Sprite.h"
#include "game/framework/ui/BaseButton.h"

namespace Zorvik::UI {

/// A button whose `target` shows `pressedImage` while pressed and `normalImage` otherwise, switched at
/// once.
class ButtonImage : public BaseButton {
public:
    eng::AssetRef<eng::Sprite> normalImage;
    eng::AssetRef<eng::Sprite> pressedImage;

    void AnimatePress() override;
    void AnimateUnpress() override;

    static void Reflect(eng::TypeBuilder<ButtonImage>& type);

protected:
    void Awake() override;

private:
    void Shows(const eng::AssetRef<eng::Sprite>& sprite);
};

}  // namespace Zorvik::UI
