#include "SoldierYard.h"

#include <cstdio>
#include <string>

#include "CrowdArena.h"
#include "engine/core/content/ContentProblem.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/RandomGenerator.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/player/EnemyBullet.h"
#include "game/player/PlayerBehaviour.h"

namespace {

constexpr float kNearest = 8;
constexpr float kFarthest = 60;

const eng::GameObject* Template(std::string_view name) {
    std::vector<eng::ContentProblem> problems;
    const auto result = eng::PrefabStore::Of(eng::World::Current()).Get(name, problems);
    if (result.status != eng::PrefabStore::Status::Loaded) {
        std::fprintf(stderr, "kelvane: the soldiers benchmark needs the prefab \"%.*s\"\n",
                     static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    return result.root;
}

}  // namespace

bool SoldierYard::Build(std::uint32_t seed, int count) {
    eng::RandomGenerator random(seed);
    if (!CrowdArena::BuildYard(random))
        return false;
    const eng::GameObject* playerTemplate = Template("Player/Player");
    const eng::GameObject* soldierTemplate = Template("Enemies/Soldier");
    // The war zone plays with its HUD: the radar tracks every soldier.
    const eng::GameObject* hudTemplate = Template("UI/PlayHUD");
    bullet = Template("Bullets/EnemyBullet");
    if (!playerTemplate || !soldierTemplate || !hudTemplate || !bullet)
        return false;
    eng::Instantiate(*hudTemplate);
    if (auto* shot = bullet->GetComponent<Kelvane::EnemyBullet>())
        shot->damage = 0;

    const eng::Vector3 centre = CrowdArena::FreeSpot(random, 0, 3).value_or(eng::Vector3::zero);
    player = eng::Instantiate(*playerTemplate, centre, eng::Quaternion::identity)
                 .GetComponent<Kelvane::PlayerBehaviour>();
    for (int i = 0; i < count; ++i) {
        const eng::Vector3 at =
            CrowdArena::FreeSpot(random, kNearest, kFarthest).value_or(eng::Vector3{0, 0, kNearest});
        eng::Vector3 toCentre = centre - at;
        toCentre.y = 0;
        eng::GameObject& soldier =
            eng::Instantiate(*soldierTemplate, at, eng::Quaternion::LookRotation(toCentre));
        auto* enemy = soldier.GetComponent<Kelvane::EnemyBehaviour>();
        soldiers.emplace_back(enemy);
        if (Kelvane::EnemyWeapon* weapon = enemy ? enemy->WeaponSettings.Weapon.Get() : nullptr) {
            if (eng::Transform* muzzle = weapon->BulletPosition.Get())
                muzzles.push_back(muzzle);
        }
    }
    return true;
}
