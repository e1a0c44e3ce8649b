#include "engine/ui/Text.h"

#include "engine/core/reflect/EngineType.h"

namespace eng {

const EngineType<Text, Graphic> kTextType("Text");

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Field<&Text::text_>("text");
}

}  // namespace eng
