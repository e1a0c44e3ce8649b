#include "game/enemies/EnemyGenerator.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "game/framework/events/Events.h"

namespace Kelvane {

using Zorvik::Events;

void EnemyGenerator::Reflect(eng::TypeBuilder<EnemyGenerator>& type) {
    type.Field<&EnemyGenerator::generationWaves>("generationWaves");
}

void EnemyGenerator::Start() {
    Spawn();
    Events::EnemyKilled += {this, &EnemyGenerator::OnEnemyKilled};
}

void EnemyGenerator::OnDestroy() {
    Events::EnemyKilled -= {this, &EnemyGenerator::OnEnemyKilled};
}

void EnemyGenerator::Spawn() {
    if (_currentWaveIndex >= static_cast<int>(generationWaves.size()))
        return;
    const GenerationWave& wave = generationWaves[static_cast<std::size_t>(_currentWaveIndex)];
    const eng::GameObject* original = wave.enemyTemplate.Get();
    for (const eng::Ref<eng::Transform>& point : wave.spawnPoints) {
        const eng::Transform* at = point.Get();
        if (!original || !at)
            continue;
        eng::Instantiate(*original, at->position(), at->rotation());
        ++_aliveEnemies;
    }
}

void EnemyGenerator::OnEnemyKilled(EnemyBehaviour*) {
    --_aliveEnemies;
    if (_aliveEnemies == 0) {
        ++_currentWaveIndex;
        Spawn();
    }
}

}  // namespace Kelvane
