#include "game/ui/hud/RadarableObject.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/ui/Image.h"
#include "game/ui/hud/Radar.h"

namespace Kelvane::UI {

void RadarableObject::Reflect(eng::TypeBuilder<RadarableObject>& type) {
    type.Field<&RadarableObject::RadarableImageTemplate>("RadarableImageTemplate");
}

void RadarableObject::SetRectLocalPosition(eng::Vector3 position) {
    if (_createdRectTransform)
        _createdRectTransform->SetLocalPosition(position);
}

void RadarableObject::Start() {
    InitializeRadarableObject();
}

// A tracked object removed without dying (a level unloading its enemies) takes its marker along, so
// the radar never keeps a marker frozen where the object was.
void RadarableObject::OnDestroy() {
    DestroyRadarableObject();
}

void RadarableObject::OnValidate() {
    if (RadarableImageTemplate && !RadarableImageTemplate->GetComponent<eng::Image>()) {
        RadarableImageTemplate = nullptr;
        eng::Log::Error("RadarableObject: RadarableImageTemplate has to have Image Component.");
    }
}

void RadarableObject::InitializeRadarableObject() {
    Radar* radar = Radar::GetInstance();
    if (!radar || !radar->GetRadarImage()) {
        eng::Log::Error("No radar on the scene.");
        return;
    }
    const eng::Image* templateImage =
        RadarableImageTemplate ? RadarableImageTemplate->GetComponent<eng::Image>() : nullptr;
    if (!templateImage || !templateImage->rectTransform()) {
        eng::Log::Error("RadarableObject on \"" + name() + "\": no marker template with an Image.");
        return;
    }
    _radar = radar;
    eng::GameObject& copy = eng::Instantiate(*RadarableImageTemplate);
    copy.transform().SetParent(radar->GetRadarImage()->rectTransform(), true);
    copy.transform().SetLocalScale(eng::Vector3::one);
    _radarableImgObject = &copy;
    _createdRectTransform = copy.GetComponent<eng::Image>()->rectTransform();
    _imageHalfHeight = 0.5f * templateImage->rectTransform()->rect().height;
    radar->AddRadarableObject(*this);
}

void RadarableObject::DestroyRadarableObject() {
    if (eng::GameObject* marker = _radarableImgObject.Get())
        eng::Destroy(*marker);
    _radarableImgObject = nullptr;
    _createdRectTransform = nullptr;
    if (Radar* radar = _radar.Get())
        radar->RemoveRadarableObject(*this);
    _radar = nullptr;
}

}  // namespace Kelvane::UI
