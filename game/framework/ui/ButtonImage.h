#pragma once

#include "engine/core/reflect/AssetRef.h"
#include "engine/ui/Sprite.h"
#include "game/framework/ui/BaseButton.h"

namespace Zorvik::UI {

/// A button whose `target` shows `pressedImage` while pressed and `normalImage` otherwise, switched at
/// once. Sprites named in a scene are found in the world's SpriteLibrary when the button is created.
class ButtonImage : public BaseButton {
public:
    eng::AssetRef<const eng::Sprite> normalImage;
    eng::AssetRef<const eng::Sprite> pressedImage;

    void AnimatePress() override;
    void AnimateUnpress() override;

    static void Reflect(eng::TypeBuilder<ButtonImage>& type);

protected:
    void Awake() override;

private:
    void Resolve(eng::AssetRef<const eng::Sprite>& sprite);
    void Shows(const eng::AssetRef<const eng::Sprite>& sprite);
};

}  // namespace Zorvik::UI
