#pragma once

#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {
class GameObject;
}

namespace Kelvane {

class EnemyBehaviour;

/// Sends soldiers in waves: the first on its first frame, each next one when every soldier alive
/// has died. Every soldier of the scene that dies counts, spawned by it or not.
class EnemyGenerator : public eng::Behaviour {
public:
    struct GenerationWave {
        /// A soldier template (carries an EnemyBehaviour).
        eng::Ref<eng::GameObject> enemyTemplate;
        /// One soldier per point, at its position and rotation.
        std::vector<eng::Ref<eng::Transform>> spawnPoints;

        static void Reflect(eng::reflect::RecordBuilder<GenerationWave>& r) {
            r.Field<&GenerationWave::enemyTemplate>("enemyTemplate").Field<&GenerationWave::spawnPoints>("spawnPoints");
        }
    };

    std::vector<GenerationWave> generationWaves;

    int CurrentWaveIndex() const { return _currentWaveIndex; }
    int AliveEnemies() const { return _aliveEnemies; }

    static void Reflect(eng::TypeBuilder<EnemyGenerator>& type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Spawn();
    void OnEnemyKilled(EnemyBehaviour* enemy);

    int _currentWaveIndex = 0;
    int _aliveEnemies = 0;
};

}  // namespace Kelvane
