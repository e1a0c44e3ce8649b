#include "engine/ui/Graphic.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/ui/CanvasSystem.h"

namespace eng {

const EngineType<Graphic, Behaviour> kGraphicType("Graphic");

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Field<&Graphic::color_>("color").Field<&Graphic::raycastTarget_>("raycastTarget");
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().rectTransform();
}

void Graphic::OnEnable() {
    gameObject().world().Service<CanvasSystem>().AddGraphic(*this);
}

void Graphic::OnDisable() {
    gameObject().world().Service<CanvasSystem>().RemoveGraphic(*this);
}

bool Graphic::Raycast(Vector2 local) const {
    const RectTransform* rect = rectTransform();
    return rect && rect->rect().Contains(local);
}

}  // namespace eng
