#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Light and air of a scene: the ambient light every surface gets, and linear distance fog from
/// `fogStart` to `fogEnd` world units away from the camera. Without one there is the
/// default ambient light and no fog.
class RenderEnvironment final : public Behaviour {
public:
    static constexpr Color kDefaultAmbient{0.32f, 0.34f, 0.38f, 1};

    Color ambientColor() const { return ambient_; }
    void SetAmbientColor(Color c) { ambient_ = c; }
    bool fog() const { return fog_; }
    void SetFog(bool on) { fog_ = on; }
    Color fogColor() const { return fogColor_; }
    void SetFogColor(Color c) { fogColor_ = c; }
    float fogStart() const { return fogStart_; }
    float fogEnd() const { return fogEnd_; }
    /// 0 <= start < end; anything else is logged and ignored.
    void SetFogRange(float start, float end);

    static void Reflect(TypeBuilder<RenderEnvironment>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    Color ambient_ = kDefaultAmbient;
    bool fog_ = false;
    Color fogColor_{0.74f, 0.80f, 0.86f, 1};
    float fogStart_ = 40;
    float fogEnd_ = 300;
};

}  // namespace eng
