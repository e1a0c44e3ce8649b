#pragma once

#include "engine/core/reflect/AssetRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

/// An interface image: a sprite tinted by the colour, drawn up to its fill amount.
class Image final : public Graphic {
public:
    const AssetRef<Sprite>& sprite() const { return sprite_; }
    void SetSprite(AssetRef<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Portion drawn, 0 to 1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    static void Reflect(TypeBuilder<Image>& type);

protected:
    void OnValidate() override { SetFillAmount(fillAmount_); }

private:
    AssetRef<Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace eng
