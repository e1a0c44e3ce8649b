#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/enemies/EnemyAIBehaviour.h"
#include "game/enemies/EnemyAnimationParameters.h"
#include "game/enemies/EnemyCharacter.h"
#include "game/enemies/EnemyDeathSettings.h"
#include "game/enemies/EnemyPatrollingSettings.h"
#include "game/enemies/EnemySettingsIK.h"
#include "game/enemies/EnemyVisionSettings.h"
#include "game/enemies/EnemyWeaponSettings.h"

namespace eng {
class ParticleSystem;
}

namespace Kelvane {

/// The armed soldier. It stands guard or walks its waypoints, notices the player by sight (a view
/// cone and a sight line) and by the player's noise, searches where it heard the player, chases a
/// player it sees, shoots from range (the aim point frozen shortly before each shot, optionally
/// sidestepping) and dies from bullets, grenades or being run over. Health, perception, damage and
/// the shared states come from EnemyCharacter.
class EnemyBehaviour : public EnemyCharacter {
public:
    /// Debugging views of the soldier's private state.
    class EnemyBehaviourDebugFriend : public DebugFriend {
    public:
        explicit EnemyBehaviourDebugFriend(const EnemyBehaviour& enemy)
            : DebugFriend(enemy), enemy_(&enemy) {}
        /// The point the soldier aims at while attacking.
        eng::Vector3 AimPoint() const { return enemy_->spineIKLookAt; }

    private:
        const EnemyBehaviour* enemy_;
    };

    static constexpr float MaxRunSpeed = 5;
    static constexpr float MaxRunAcceleration = 20;
    static constexpr std::string_view forwardAnimParamSequenceID = "f";
    static constexpr std::string_view strafeAnimParamSequenceID = "s";

    EnemyVisionSettings VisionSettings;
    EnemyPatrollingSettings PatrollingSettings;
    EnemyWeaponSettings WeaponSettings;
    EnemyDeathSettings DeathSettings;
    EnemyAIBehaviour AI_Behaviour;
    EnemySettingsIK SettingsIK;
    EnemyAnimationParameters AnimatorParameters;
    /// The player must be at most this far for an attack to start.
    float InnerAttackRadius = 35;
    /// An attacking soldier starts chasing only when the player is at least this far.
    float OuterAttackRadius = 40;
    /// Beyond this the player is out of reach of search and chase.
    float MaxPlayerDetectionRadius = 150;
    /// Moved to each bullet's impact and replayed; may be empty.
    eng::Ref<eng::ParticleSystem> BloodEffect;

    EnemyBehaviour();
    ~EnemyBehaviour() override;

    static void Reflect(eng::TypeBuilder<EnemyBehaviour>& type);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnValidate() override;

private:
    using EnemyBehaviourState = StateOf<EnemyBehaviour>;
    class IdleState;
    class PatrolState;
    class SearchState;
    class ChaseState;
    class AttackState;
    class StrafeAttackState;
    class DeathState;
    class PlayerDiedState;

    Sight GetSight() const override {
        return {VisionSettings.fov, &VisionSettings.VisionPosition, VisionSettings.VisionLayers};
    }
    const std::vector<WaypointBase>& GetWaypoints() const override { return PatrollingSettings.Waypoints; }
    float GetDetectionRadius() const override { return MaxPlayerDetectionRadius; }
    eng::ParticleSystem* GetBloodEffect() const override;
    bool CanChangeStateToSearch() override;
    bool CanChangeStateToChase() override;
    bool CanChangeStateToAttack() override;
    /// The agent's speed and acceleration in patrol, search and chase.
    void UseRunSpeed();
    void SetForwardAnimatorParameter(float value);
    void SetStrafeAnimatorParameter(float value);
    void BlendAnimatorFloat(const std::string& parameter, std::string_view sequenceId, float value);
    void UpdateSpineIK();
    void SetBodiesKinematic(bool kinematic);

    bool updateSpineIK = false;
    eng::Vector3 spineIKLookAt;
};

}  // namespace Kelvane
