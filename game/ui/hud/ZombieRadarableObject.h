#pragma once

#include "engine/core/object/Ref.h"
#include "game/ui/hud/RadarableObject.h"

namespace Kelvane {

class ZombieBehaviour;

/// A zombie's radar marker, removed as soon as its own zombie is killed.
class ZombieRadarableObject : public UI::RadarableObject {
public:
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnZombieKilled(ZombieBehaviour* killed);

    eng::Ref<ZombieBehaviour> zombie;
};

}  // namespace Kelvane
