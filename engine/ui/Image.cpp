#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/reflect/EngineType.h"

namespace eng {

const EngineType<Image, Graphic> kImageType("Image");

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Field<&Image::sprite_>("sprite").Field<&Image::fillAmount_>("fillAmount");
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

}  // namespace eng
