#pragma once

#include <vector>

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

class RadarableObject;

/// The round minimap of the combat HUD. Every registered marker is placed each frame by its object's
/// direction and distance from the player, turned so that the player's heading points up; objects
/// farther than `radarRadius` sit on the rim. Shown on scene load and resume, hidden on pause and death.
class Radar : public HudPanel {
public:
    /// The round radar picture; markers become its children.
    eng::Ref<eng::Image> radarImg;
    /// World distance shown at the rim.
    float radarRadius = 50;

    /// The last radar created; null when there is none.
    static Radar* GetInstance() { return instance.Get(); }
    eng::Image* GetRadarImage() const { return radarImg.Get(); }
    void AddRadarableObject(RadarableObject& obj);
    /// Removes the first occurrence.
    void RemoveRadarableObject(RadarableObject& obj);
    /// Registered markers, in registration order.
    std::size_t RadarableObjectCount() const { return _radarableObjects.size(); }

    static void Reflect(eng::TypeBuilder<Radar>& type);

protected:
    void Awake() override;
    void Update() override;

private:
    void Subscriptions(bool on) override;
    void UpdateRadarableObjectsPositions();

    std::vector<eng::Ref<RadarableObject>> _radarableObjects;
    eng::Ref<eng::Transform> player;
    float _radarImageHalfHeight = 0;
    static inline eng::Ref<Radar> instance;
};

}  // namespace Kelvane::UI
