/*
 * Keeps a mask registered with its world's CanvasSystem exactly while it is enabled; the two calls
 * must stay paired. It does no clipping itself.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/ui/CanvasSystem.h"

namespace eng {

const EngineType<RectMask2D, Behaviour> kRectMask2DType("RectMask2D");

void RectMask2D::OnEnable() {
    gameObject().world().Service<CanvasSystem>().AddMask(*this);
}

void RectMask2D::OnDisable() {
    gameObject().world().Service<CanvasSystem>().RemoveMask(*this);
}

}  // namespace eng
