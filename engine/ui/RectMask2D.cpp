#include "engine/ui/RectMask2D.h"

#include "engine/core/reflect/EngineType.h"

namespace eng {

const EngineType<RectMask2D, Behaviour> kRectMask2DType("RectMask2D");

}  // namespace eng
