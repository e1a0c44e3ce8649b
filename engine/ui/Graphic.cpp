#include "engine/ui/Graphic.h"

#include "engine/core/reflect/EngineType.h"

namespace eng {

const EngineType<Graphic, Behaviour> kGraphicType("Graphic");

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Field<&Graphic::color_>("color").Field<&Graphic::raycastTarget_>("raycastTarget");
}

}  // namespace eng
