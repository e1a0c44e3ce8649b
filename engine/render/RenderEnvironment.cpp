#include "engine/render/RenderEnvironment.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

const EngineType<RenderEnvironment, Behaviour> kRenderEnvironmentType("RenderEnvironment");

void RenderEnvironment::Reflect(TypeBuilder<RenderEnvironment>& type) {
    type.Field<&RenderEnvironment::ambient_>("ambientColor")
        .Field<&RenderEnvironment::fog_>("fog")
        .Field<&RenderEnvironment::fogColor_>("fogColor")
        .Field<&RenderEnvironment::fogStart_>("fogStart")
        .Field<&RenderEnvironment::fogEnd_>("fogEnd");
}

void RenderEnvironment::SetFogRange(float start, float end) {
    if (!(start >= 0 && end > start)) {
        Log::Error("RenderEnvironment \"" + name() + "\": fog from " + std::to_string(start) + " to " +
                   std::to_string(end) + " needs 0 <= start < end; kept at " + std::to_string(fogStart_) +
                   " to " + std::to_string(fogEnd_));
        return;
    }
    fogStart_ = start;
    fogEnd_ = end;
}

void RenderEnvironment::OnEnable() {
    gameObject().world().Service<RenderScene>().Add(*this);
}

void RenderEnvironment::OnDisable() {
    gameObject().world().Service<RenderScene>().Remove(*this);
}

void RenderEnvironment::OnValidate() {
    const float start = fogStart_;
    const float end = fogEnd_;
    fogStart_ = 40;
    fogEnd_ = 300;
    SetFogRange(start, end);
}

}  // namespace eng
