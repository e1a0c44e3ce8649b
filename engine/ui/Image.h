#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/reflect/AssetRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

/// How an image fills its rectangle with its sprite.
enum class ImageType : std::uint8_t {
    /// The sprite stretched over the rectangle.
    Simple,
    /// The sprite's borders kept at their size, its middle stretched (sprites with borders).
    Sliced,
    /// Only the part given by the fill amount, in the fill method's direction.
    Filled
};

enum class FillMethod : std::uint8_t {
    /// From the left (origin 0) or the right (origin 1).
    Horizontal,
    /// From the bottom (origin 0) or the top (origin 1).
    Vertical,
    /// Round the centre, starting at the bottom (origin 0), right (1), top (2) or left (3).
    Radial360
};

/// An interface image: a sprite (or, without one, a plain rectangle) tinted by the colour.
class Image final : public Graphic {
public:
    /// The sprite drawn; null draws a plain rectangle of the colour.
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_.asset; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    /// The sprite of this name from the world's SpriteLibrary (ProceduralIcons names or image files);
    /// an unknown name is logged once and draws a plain rectangle.
    void SetSprite(const std::string& name);

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// See FillMethod; values outside its range read as 0.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    /// Radial fills turn clockwise (true) or the other way.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    /// Portion drawn by a Filled image, 0 to 1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    /// Keep the sprite's proportions, fitted and centred inside the rectangle (Simple and Filled).
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    void Populate(UiMesh& mesh, UiDrawContext& context) override;

    static void Reflect(TypeBuilder<Image>& type);

protected:
    void Awake() override;
    void OnValidate() override;

private:
    void Resolve();

    AssetRef<const Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace eng
