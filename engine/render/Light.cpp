#include "engine/render/Light.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

const EngineType<Light, Behaviour> kLightType("Light");

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field<&Light::color_>("color")
        .Field<&Light::intensity_>("intensity")
        .Field<&Light::shadows_>("shadows")
        .Field<&Light::shadowStrength_>("shadowStrength")
        .Field<&Light::shadowDistance_>("shadowDistance");
}

void Light::SetShadowStrength(float strength) {
    shadowStrength_ = Mathf::Clamp01(strength);
}

void Light::OnEnable() {
    gameObject().world().Service<RenderScene>().Add(*this);
}

void Light::OnDisable() {
    gameObject().world().Service<RenderScene>().Remove(*this);
}

void Light::OnValidate() {
    SetIntensity(intensity_);
    SetShadowStrength(shadowStrength_);
    SetShadowDistance(shadowDistance_);
}

}  // namespace eng
