#include "engine/render/LineRenderer.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

const EngineType<LineRenderer, Behaviour> kLineRendererType("LineRenderer");

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& type) {
    type.Field<&LineRenderer::positions_>("positions")
        .Field<&LineRenderer::width_>("width")
        .Field<&LineRenderer::color_>("color");
}

void LineRenderer::OnEnable() {
    gameObject().world().Service<RenderScene>().Add(*this);
}

void LineRenderer::OnDisable() {
    gameObject().world().Service<RenderScene>().Remove(*this);
}

}  // namespace eng
