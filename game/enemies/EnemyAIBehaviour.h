#pragma once

#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

enum class AttackMotion { None = 0, Strafe = 1 };
enum class SearchSettings { None = 0, Search = 1 };

/// How a soldier fights: whether it sidesteps while shooting, and whether it searches and chases.
struct EnemyAIBehaviour {
    Kelvane::AttackMotion AttackMotion = Kelvane::AttackMotion::None;
    /// With None the soldier never searches and never chases: it only attacks a player in range.
    Kelvane::SearchSettings SearchSettings = Kelvane::SearchSettings::Search;

    static void Reflect(eng::reflect::RecordBuilder<EnemyAIBehaviour>& r) {
        eng::RegisterEnum<Kelvane::AttackMotion>("AttackMotion", {{"None", Kelvane::AttackMotion::None},
                                                                   {"Strafe", Kelvane::AttackMotion::Strafe}});
        eng::RegisterEnum<Kelvane::SearchSettings>("SearchSettings", {{"None", Kelvane::SearchSettings::None},
                                                                       {"Search", Kelvane::SearchSettings::Search}});
        r.Field<&EnemyAIBehaviour::AttackMotion>("AttackMotion").Field<&EnemyAIBehaviour::SearchSettings>("SearchSettings");
    }
};

}  // namespace Kelvane
