#pragma once

#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemyCharacter.h"
#include "game/enemies/WaypointBase.h"

namespace eng {
class ParticleSystem;
}

namespace Kelvane {

/// The melee enemy. It perceives the player like a soldier, walks its waypoints or stands idle, runs
/// to where it heard the player, chases a player it sees and strikes at arm's length: the blow
/// lands when the attack animation calls OnAttack. Its animator takes three booleans ("Walk",
/// "Run", "Attack") and the trigger "Death". Health, perception, damage and the shared states come
/// from EnemyCharacter.
class ZombieBehaviour : public EnemyCharacter {
public:
    using Waypoint = WaypointBase;

    /// Debugging views of the zombie's private state.
    class ZombieBehaviourDebugFriend : public DebugFriend {
    public:
        explicit ZombieBehaviourDebugFriend(const ZombieBehaviour& zombie) : DebugFriend(zombie) {}
    };

    static constexpr float MaxWalkSpeed = 2;
    static constexpr float MaxRunSpeed = 3;
    static constexpr float InnerAttackRadius = 1;
    static constexpr float OuterAttackRadius = 2;
    static const int WalkHash;
    static const int RunHash;
    static const int AttackHash;
    static const int DeathHash;

    /// Half-angle of the view cone, degrees.
    float fov = 60;
    /// Beyond this the player cannot be chased and a search ends.
    float playerDetectionRadius = 75;
    /// The eyes: the sight line starts here.
    eng::Ref<eng::Transform> visionPosition;
    eng::LayerMask visionLayers{1};
    /// Health the player loses per blow.
    float damage = 5;
    float AttackSphereRadius = 0.3f;
    /// Centre of the blow's sphere in the zombie's frame (turned with it, not scaled).
    eng::Vector3 AttackSphereOffset{0, 1, 1};
    std::vector<Waypoint> waypoints;
    eng::Ref<eng::ParticleSystem> bloodEffect;
    /// Seconds the corpse stays.
    float dieTime = 20;

    ZombieBehaviour();
    ~ZombieBehaviour() override;

    static void Reflect(eng::TypeBuilder<ZombieBehaviour>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnValidate() override;

private:
    using ZombieBehaviourState = StateOf<ZombieBehaviour>;
    class IdleState;
    class PatrolState;
    class SearchState;
    class ChaseState;
    class AttackState;
    class DeathState;
    class PlayerDiedState;

    /// The blow, called by the attack animation at the moment of impact.
    void OnAttack();
    Sight GetSight() const override { return {fov, &visionPosition, visionLayers}; }
    const std::vector<WaypointBase>& GetWaypoints() const override { return waypoints; }
    float GetDetectionRadius() const override { return playerDetectionRadius; }
    eng::ParticleSystem* GetBloodEffect() const override;
    bool CanChangeStateToSearch() override;
    bool CanChangeStateToChase() override;
    bool CanChangeStateToAttack() override;
    void SetAnimatorBool(int id, bool value);
};

}  // namespace Kelvane
