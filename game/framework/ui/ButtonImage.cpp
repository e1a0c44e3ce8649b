/*
 * Swaps the sprite of the target picture on press and release. Awake resolves both sprites before
 * it shows the first, so later swaps only assign what was already found.
 */
#include "game/framework/ui/ButtonImage.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"

namespace Zorvik::UI {

void ButtonImage::Reflect(eng::TypeBuilder<ButtonImage>& type) {
    type.Field<&ButtonImage::normalImage>("normalImage").Field<&ButtonImage::pressedImage>("pressedImage");
}

void ButtonImage::Awake() {
    BaseButton::Awake();
    Resolve(normalImage);
    Resolve(pressedImage);
    Shows(normalImage);
}

void ButtonImage::AnimatePress() {
    Shows(pressedImage);
}

void ButtonImage::AnimateUnpress() {
    Shows(normalImage);
}

void ButtonImage::Resolve(eng::AssetRef<const eng::Sprite>& sprite) {
    // An asset that is already set wins over its path; with neither, the asset stays as it is and
    // Shows passes it on.
    if (!sprite.asset && !sprite.path.empty())
        sprite.asset = gameObject().world().Service<eng::SpriteLibrary>().Get(sprite.path);
}

void ButtonImage::Shows(const eng::AssetRef<const eng::Sprite>& sprite) {
    if (eng::Image* picture = Target())
        picture->SetSprite(sprite.asset);
}

}  // namespace Zorvik::UI
