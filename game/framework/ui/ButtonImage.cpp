#include "game/framework/ui/ButtonImage.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Zorvik::UI {

void ButtonImage::Reflect(eng::TypeBuilder<ButtonImage>& type) {
    type.Field<&ButtonImage::normalImage>("normalImage").Field<&ButtonImage::pressedImage>("pressedImage");
}

void ButtonImage::Awake() {
    BaseButton::Awake();
    Shows(normalImage);
}

void ButtonImage::AnimatePress() {
    Shows(pressedImage);
}

void ButtonImage::AnimateUnpress() {
    Shows(normalImage);
}

void ButtonImage::Shows(const eng::AssetRef<eng::Sprite>& sprite) {
    if (eng::Image* picture = Target())
        picture->SetSprite(sprite);
}

}  // namespace Zorvik::UI
