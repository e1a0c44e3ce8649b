#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Ref.h"
#include "game/framework/core/Base.h"

namespace eng {
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Kelvane::UI {

class Radar;

/// Shows its object on the scene's radar: on the object's first frame it copies the marker template
/// under the radar picture and registers with the radar, which places the copy every frame. Without a
/// radar it logs once and stays untracked.
class RadarableObject : public Zorvik::Core::Base {
public:
    /// The marker; must carry an Image. Copied once per tracked object.
    eng::Ref<eng::GameObject> RadarableImageTemplate;

    void SetRectLocalPosition(eng::Vector3 position);
    /// Half the height of the template image's rectangle.
    float ImageHalfHeight() const { return _imageHalfHeight; }
    /// The marker copy, while it exists.
    eng::GameObject* MarkerObject() const { return _radarableImgObject.Get(); }

    static void Reflect(eng::TypeBuilder<RadarableObject>& type);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnValidate() override;
    /// Destroys the marker copy and unregisters; nothing happens when no marker was made.
    void DestroyRadarableObject();

private:
    void InitializeRadarableObject();

    eng::Ref<Radar> _radar;
    eng::Ref<eng::GameObject> _radarableImgObject;
    eng::Ref<eng::RectTransform> _createdRectTransform;
    float _imageHalfHeight = 0;
};

}  // namespace Kelvane::UI
