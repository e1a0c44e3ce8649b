#include "game/ui/hud/EnemyRadarableObject.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/missions/GamaManager.h"
#include "game/missions/GamaManagerAirport.h"
#include "game/missions/GamaManagerSand.h"
#include "game/missions/GamaManagerWar.h"
#include "game/missions/ProgressKeys.h"
#include "game/missions/SocureCount.h"
#include "game/missions/SocureCountA.h"

namespace Kelvane {

namespace {
// The airport kill counts at which the next wave is requested.
constexpr std::array<int, 24> kAirportWaveCounts = {2,  6,  10, 14, 18, 20, 24, 27, 31, 35, 39, 43,
                                                    46, 50, 54, 58, 62, 66, 70, 74, 78, 82, 85, 89};
constexpr int kAirportLastCount = 96;
}  // namespace

void EnemyRadarableObject::Awake() {
    enemy = GetComponent<EnemyBehaviour>();
    Zorvik::Events::EnemyKilled += {this, &EnemyRadarableObject::OnEnemyKilled};
}

void EnemyRadarableObject::OnDestroy() {
    Zorvik::Events::EnemyKilled -= {this, &EnemyRadarableObject::OnEnemyKilled};
    RadarableObject::OnDestroy();
}

void EnemyRadarableObject::OnEnemyKilled(EnemyBehaviour* killed) {
    if (!killed || killed != enemy.Get())
        return;
    ++SocureCountA::contA;
    ++SocureCount::cont;
    ++GamaManager::countG;
    ++GamaManagerSand::countS;
    ++GamaManagerWar::countW;
    ++GamaManagerAirport::countA;
    AirScene(GamaManagerAirport::countA);
    ProgressKeys::Add(ProgressKeys::Cash, KillReward);
    eng::Log::Info("ccccccccccccccccccccccccccccccccccccccc" + std::to_string(SocureCountA::contA));
    DestroyRadarableObject();
}

void EnemyRadarableObject::AirScene(int countA) {
    if (std::find(kAirportWaveCounts.begin(), kAirportWaveCounts.end(), countA) != kAirportWaveCounts.end())
        GamaManagerAirport::LevelCompletA = true;
    else if (countA == kAirportLastCount)
        GamaManagerAirport::LevelFailA = true;
}

}  // namespace Kelvane
