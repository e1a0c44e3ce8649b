#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

/// The scene's directional light (the sun): it shines along its transform's forward, optionally
/// casting shadows over `shadowDistance` world units in front of the camera.
class Light final : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Multiplies the colour; 0 or more.
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity > 0 ? intensity : 0; }
    bool shadows() const { return shadows_; }
    void SetShadows(bool on) { shadows_ = on; }
    /// How dark shadows are: 0 none, 1 only ambient light.
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength);
    float shadowDistance() const { return shadowDistance_; }
    /// At least 1 world unit.
    void SetShadowDistance(float distance) { shadowDistance_ = distance >= 1 ? distance : 1; }

    static void Reflect(TypeBuilder<Light>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    Color color_{1.0f, 0.96f, 0.88f, 1};
    float intensity_ = 1;
    bool shadows_ = true;
    float shadowStrength_ = 1;
    float shadowDistance_ = 80;
};

}  // namespace eng
