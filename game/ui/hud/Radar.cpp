#include "game/ui/hud/Radar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/hud/RadarableObject.h"
#include "game/ui/hud/Subscription.h"

namespace Kelvane::UI {

namespace {
constexpr float kDeg2Rad = 0.01745329f;
constexpr float kRad2Deg = 57.29578f;
}  // namespace

void Radar::Reflect(eng::TypeBuilder<Radar>& type) {
    type.Field<&Radar::radarImg>("radarImg").Field<&Radar::radarRadius>("radarRadius");
}

void Radar::AddRadarableObject(RadarableObject& obj) {
    _radarableObjects.emplace_back(&obj);
}

void Radar::RemoveRadarableObject(RadarableObject& obj) {
    const auto it = std::find_if(_radarableObjects.begin(), _radarableObjects.end(),
                                 [&](const eng::Ref<RadarableObject>& ref) { return ref.Get() == &obj; });
    if (it != _radarableObjects.end())
        _radarableObjects.erase(it);
}

void Radar::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::SceneLoaded, {this, &Radar::ShowPanel}, on);
    Subscription(Events::GameResumed, {this, &Radar::ShowPanel}, on);
    Subscription(Events::GamePaused, {this, &Radar::HidePanel}, on);
    Subscription(Events::PlayerDied, {this, &Radar::HidePanel}, on);
}

void Radar::Awake() {
    instance = this;
    const eng::RectTransform* rect = radarImg ? radarImg->rectTransform() : nullptr;
    _radarImageHalfHeight = rect ? 0.5f * rect->rect().height : 0;
}

void Radar::Update() {
    // The player may appear after the radar's first frame (spawned by the level): look again until found.
    if (!player)
        if (PlayerBehaviour* found = PlayerBehaviour::GetInstance())
            player = &found->transform();
    if (player)
        UpdateRadarableObjectsPositions();
}

void Radar::UpdateRadarableObjectsPositions() {
    const eng::Vector3 centre = player->position();
    const float yaw = player->eulerAngles().y;
    for (const eng::Ref<RadarableObject>& ref : _radarableObjects) {
        RadarableObject* obj = ref.Get();
        if (!obj)
            continue;
        const eng::Vector3 offset = obj->transform().position() - centre;
        const float d = offset.magnitude();
        const float room = _radarImageHalfHeight - obj->ImageHalfHeight();
        const float r = d > radarRadius ? room : d * room / radarRadius;
        const float a = (std::atan2(offset.x, offset.z) * kRad2Deg - 270 - yaw) * kDeg2Rad;
        obj->SetRectLocalPosition({-r * std::cos(a), r * std::sin(a), offset.z});
    }
}

}  // namespace Kelvane::UI
