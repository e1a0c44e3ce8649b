#include "engine/ui/UiTypes.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Field<&Graphic::color_>("color");
}

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Field<&Image::sprite_>("sprite").Field<&Image::fillAmount_>("fillAmount");
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Field<&Text::text_>("text");
}

void RegisterUiTypes() {
    if (TypeRegistry::Of<Graphic>())
        return;
    RegisterType<Graphic, Behaviour>("Graphic");
    RegisterType<Image, Graphic>("Image");
    RegisterType<Text, Graphic>("Text");
}

}  // namespace eng
