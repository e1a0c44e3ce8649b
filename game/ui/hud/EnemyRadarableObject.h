#pragma once

#include "engine/core/object/Ref.h"
#include "game/ui/hud/RadarableObject.h"

namespace Kelvane {

class EnemyBehaviour;

/// A soldier's radar marker, and the one place where every killed soldier is counted: on its own
/// soldier's death it raises every mission and score kill counter, decides the airport wave flags,
/// pays the kill reward into "cash" and removes the marker.
class EnemyRadarableObject : public UI::RadarableObject {
public:
    static constexpr int KillReward = 60;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnEnemyKilled(EnemyBehaviour* killed);
    static void AirScene(int countA);

    eng::Ref<EnemyBehaviour> enemy;
};

}  // namespace Kelvane
