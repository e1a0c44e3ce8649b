#include "engine/core/object/RectTransform.h"

#include "engine/core/reflect/EngineType.h"

namespace eng {

const EngineType<RectTransform, Transform> kRectTransformType("RectTransform");

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field<&RectTransform::anchoredPosition_>("anchoredPosition")
        .Field<&RectTransform::sizeDelta_>("sizeDelta")
        .Field<&RectTransform::anchorMin_>("anchorMin")
        .Field<&RectTransform::anchorMax_>("anchorMax")
        .Field<&RectTransform::pivot_>("pivot");
}

}  // namespace eng
