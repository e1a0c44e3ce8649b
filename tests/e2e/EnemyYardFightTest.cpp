#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyDamagableHead.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/framework/events/Events.h"
#include "game/missions/ProgressKeys.h"
#include "game/player/DesktopInput.h"
#include "game/player/EnemyBullet.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/ui/hud/EnemyRadarableObject.h"
#include "support/EventRecorder.h"
#include "support/KeyboardPlay.h"

namespace {

using eng::InputEvent;
using eng::KeyCode;
using eng::Vector3;
using Kelvane::EnemyBehaviour;
using Kelvane::PlayerBehaviour;
using Zorvik::Events;

std::string StateOf(const EnemyBehaviour& soldier) {
    return std::string(EnemyBehaviour::EnemyBehaviourDebugFriend(soldier).StateName());
}

/// What one soldier did over the fight: the states it went through, each with the frame and the
/// distance to the player on entering it.
struct SoldierRecord {
    eng::Ref<EnemyBehaviour> soldier;
    std::string name;
    struct Visit {
        std::string state;
        std::int64_t frame;
        float distance;
    };
    std::vector<Visit> visits;

    const Visit* First(const std::string& state) const {
        for (const Visit& v : visits) {
            if (v.state == state)
                return &v;
        }
        return nullptr;
    }
};

/// Each enemy bullet that hit the player, read when it hits: its damage, whether a soldier's gun
/// fired it (that of a soldier who died while it flew lies on the ground by then) and the frame.
class BulletHits {
public:
    BulletHits() { Events::PlayerBulletHit += {this, &BulletHits::On}; }
    ~BulletHits() { Events::PlayerBulletHit -= {this, &BulletHits::On}; }
    BulletHits(const BulletHits&) = delete;
    BulletHits& operator=(const BulletHits&) = delete;

    struct Hit {
        float damage;
        bool fromSoldiersGun;
        std::int64_t frame;
    };
    std::vector<Hit> hits;

private:
    void On(Kelvane::EnemyBullet* bullet) {
        const eng::Transform* gun = bullet->MasterOfBullet();
        hits.push_back({bullet->damage, gun && gun->gameObject().GetComponent<Kelvane::EnemyWeapon>(),
                        eng::Time::frameCount()});
    }
};

/// EnemyYard as shipped, at 60 frames a second, played through the desktop input: scripted keys,
/// mouse buttons and mouse movement, the mouse turned each frame towards what the player looks at.
class YardFight : public test::KeyboardPlay {
protected:
    YardFight() : KeyboardPlay(3) {}

    void Load() {
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("EnemyYard"));
        Events::SceneLoaded.Call();  // as the application's manager does after every load: the HUD shows
        player = PlayerBehaviour::GetInstance();
        ASSERT_TRUE(player);
        mouseSensitivity =
            eng::GameObject::Find("Input")->GetComponent<Kelvane::DesktopInput>()->mouseSensitivity;
    }

    /// Steps one frame and notes every soldier's new state (soldiers made on the way included).
    void Step() {
        tw.Step();
        for (std::size_t i = soldiers.size(); i < created.count(); ++i) {
            EnemyBehaviour* soldier = std::get<0>(created.raises[i]);
            soldiers.push_back({eng::Ref<EnemyBehaviour>(soldier), soldier->gameObject().name(), {}});
        }
        const std::int64_t frame = tw.world().clock().frameCount();
        for (SoldierRecord& record : soldiers) {
            const EnemyBehaviour* soldier = record.soldier.Get();
            if (!soldier)
                continue;
            const std::string state = StateOf(*soldier);
            if (record.visits.empty() || record.visits.back().state != state) {
                record.visits.push_back(
                    {state, frame, Vector3::Distance(soldier->GetPosition(), player->GetPosition())});
                if (state == "Death")
                    deaths.push_back(record.soldier.Get());
            }
        }
    }

    /// The soldier to shoot: the nearest of those shooting at the player, else the nearest living one.
    EnemyBehaviour* Target() const {
        EnemyBehaviour* target = nullptr;
        float best = 0;
        for (const SoldierRecord& record : soldiers) {
            EnemyBehaviour* soldier = record.soldier.Get();
            if (!soldier || !soldier->IsAlive())
                continue;
            const bool shooting = EnemyBehaviour::EnemyBehaviourDebugFriend(*soldier).IsAttacking();
            const float rank = Vector3::Distance(soldier->GetPosition(), player->GetPosition()) -
                               (shooting ? 1000.0f : 0.0f);
            if (!target || rank < best) {
                target = soldier;
                best = rank;
            }
        }
        return target;
    }

    void Key(KeyCode key, bool down) {
        bool& held = keys_[key];
        if (held != down)
            Next({down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key)});
        held = down;
    }
    void Trigger(bool down) {
        if (trigger_ != down)
            Next({down ? InputEvent::MouseButtonDown(0, {}) : InputEvent::MouseButtonUp(0, {})});
        trigger_ = down;
    }

    /// Moves the mouse for the next frame so that the centre of the view (where the player's shots
    /// go) turns towards `point`; `level` keeps the view level instead of pitching to the point.
    /// Returns how far, in degrees, the view still is from the point.
    float Aim(Vector3 point, bool level = false) {
        const eng::Transform& camera = eng::Camera::main()->transform();
        const Vector3 to = point - camera.position();
        const Vector3 forward = camera.forward();
        const float yawError =
            Vector3::SignedAngle(Vector3{forward.x, 0, forward.z}, Vector3{to.x, 0, to.z}, Vector3::up);
        const auto elevation = [](Vector3 v) {
            return eng::Mathf::Atan2(v.y, eng::Mathf::Sqrt(v.x * v.x + v.z * v.z)) * eng::Mathf::Rad2Deg;
        };
        const float pitchError = level ? -elevation(forward) : elevation(to) - elevation(forward);
        // The rig turns at once; the pivot's pitch eases in, so it is asked for a smaller share.
        Hold("Mouse X", eng::Mathf::Clamp(yawError * 0.6f, -12.0f, 12.0f) / mouseSensitivity);
        Hold("Mouse Y", eng::Mathf::Clamp(pitchError * 0.25f, -6.0f, 6.0f) / mouseSensitivity);
        return Vector3::Angle(forward, to);
    }

    static Vector3 HeadOf(const EnemyBehaviour& soldier) {
        const auto* head = soldier.gameObject().GetComponentInChildren<Kelvane::EnemyDamagableHead>();
        return head->transform().TransformPoint(Vector3{0, 0.12f, 0.02f});  // the head sphere's centre
    }

    test::EventRecorder<EnemyBehaviour*> created{Events::EnemyCreated};
    PlayerBehaviour* player = nullptr;
    std::vector<SoldierRecord> soldiers;
    std::vector<const EnemyBehaviour*> deaths;

private:
    std::map<KeyCode, bool> keys_;
    bool trigger_ = false;
    float mouseSensitivity = 1;
};

// The player walks onto the machine gun, then advances on the yard until a soldier is within earshot
// of his gun and shoots soldiers in the head, those shooting at him first, firing only while the
// sights are on one and reloading when the magazine runs dry. The soldiers hear or see him, run at
// him and shoot him; five of them die, each paying its kill into "cash" through its radar marker,
// and the player lives through it.
TEST_F(YardFight, TheMachineGunWinsAgainstFiveSoldiersWhoChaseAndShootBack) {
    constexpr std::size_t kKills = 5;
    test::EventRecorder<Kelvane::PlayerWeapon*> picked{Events::PlayerPickedUpWeapon};
    test::EventRecorder<EnemyBehaviour*> killed{Events::EnemyKilled};
    test::EventRecorder<> headshots{Events::EnemyHeadshot};
    BulletHits bullets;
    test::EventRecorder<> hpChanges{Events::PlayerChangedHP};
    test::EventRecorder<> died{Events::PlayerDied};
    eng::LogCapture log;
    Load();
    const Vector3 gun = eng::GameObject::Find("MachineGun (pickup)")->transform().position();
    std::vector<int> cashAtDeath, headshotsAtDeath;
    std::int64_t firstShot = -1;
    std::map<const EnemyBehaviour*, bool> markerBeforeDeath;

    for (int frame = 0; frame < 900 && killed.count() < kKills && player->IsAlive(); ++frame) {
        if (picked.count() == 0) {
            Aim(gun, true);
            Key(KeyCode::W, true);
        } else {
            Kelvane::PlayerWeapon* weapon = player->CurrentWeaponBehaviour();
            EnemyBehaviour* target = Target();
            // He walks on until a soldier is near enough to hear his shots, and only then opens fire.
            const bool inRange =
                target && Vector3::Distance(target->GetPosition(), player->GetPosition()) < 28;
            Key(KeyCode::W, !inRange);
            const float off = target ? Aim(HeadOf(*target)) : 180;
            Trigger(inRange && off < 1 && weapon && !player->IsSwapingWeapon());
            Key(KeyCode::R, weapon && weapon->BulletsInMag == 0);
        }
        for (const SoldierRecord& record : soldiers) {
            if (const EnemyBehaviour* soldier = record.soldier.Get(); soldier && soldier->IsAlive())
                markerBeforeDeath[soldier] =
                    soldier->GetComponent<Kelvane::EnemyRadarableObject>()->MarkerObject() != nullptr;
        }
        if (firstShot < 0 && player->IsFire())
            firstShot = tw.world().clock().frameCount();
        const std::size_t deathsBefore = deaths.size();
        Step();
        for (std::size_t i = deathsBefore; i < deaths.size(); ++i) {
            cashAtDeath.push_back(ProgressKeys::Get(ProgressKeys::Cash));
            headshotsAtDeath.push_back(static_cast<int>(headshots.count()));
        }
    }

    ASSERT_EQ(picked.count(), 1u);
    EXPECT_EQ(std::get<0>(picked.raises[0])->tag(), "MachineGun");
    ASSERT_EQ(killed.count(), kKills) << "the frame budget ran out";
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(died.count(), 0u);

    // The kills arrive one per soldier, in the order the soldiers died, each with its soldier, who
    // died of the bullets, and each pays 60 (and every headshot 40) the moment it happens.
    ASSERT_EQ(deaths.size(), kKills);
    std::set<const EnemyBehaviour*> distinct;
    for (std::size_t i = 0; i < kKills; ++i) {
        const EnemyBehaviour* soldier = std::get<0>(killed.raises[i]);
        EXPECT_EQ(soldier, deaths[i]) << "kill " << i;
        distinct.insert(soldier);
        ASSERT_TRUE(soldier);
        EXPECT_EQ(cashAtDeath[i], 60 * static_cast<int>(i + 1) + 40 * headshotsAtDeath[i]) << "kill " << i;
        EXPECT_FALSE(soldier->IsAlive());
        EXPECT_LE(soldier->GetHP(), 0);
        EXPECT_TRUE(markerBeforeDeath[soldier]) << "the soldier was on the radar";
        EXPECT_EQ(soldier->GetComponent<Kelvane::EnemyRadarableObject>()->MarkerObject(), nullptr)
            << "its marker left the radar";
    }
    EXPECT_EQ(distinct.size(), kKills);
    EXPECT_GE(headshots.count(), 2 * kKills) << "two machine-gun bullets in the head kill a soldier";
    EXPECT_EQ(ProgressKeys::Get(ProgressKeys::Cash), static_cast<int>(60 * kKills + 40 * headshots.count()));

    // The soldiers noticed him: at least three left their posts or rounds for the hunt, one of them
    // ran at him from afar and opened fire once within its attack radius.
    int hunters = 0;
    bool chasedThenShot = false;
    for (const SoldierRecord& record : soldiers) {
        if (record.First("Chase") || record.First("Search") || record.First("Attack"))
            ++hunters;
        const SoldierRecord::Visit* chase = record.First("Chase");
        const SoldierRecord::Visit* attack = record.First("Attack");
        if (chase && attack && chase->frame < attack->frame) {
            chasedThenShot = true;
            EXPECT_GE(chase->distance, 36) << record.name << " chases only from beyond its outer radius";
            EXPECT_LE(attack->distance, 30.05f) << record.name << " shoots within its inner radius";
        }
    }
    EXPECT_GE(hunters, 3);
    EXPECT_TRUE(chasedThenShot);

    // They hit him: every point of health lost is a soldier's bullet, 5 a hit.
    ASSERT_GT(bullets.hits.size(), 0u);
    EXPECT_GT(bullets.hits[0].frame, firstShot) << "he starts unseen: the first bullet answers his own";
    for (const BulletHits::Hit& hit : bullets.hits) {
        EXPECT_FLOAT_EQ(hit.damage, 5);
        EXPECT_TRUE(hit.fromSoldiersGun);
    }
    EXPECT_EQ(hpChanges.count(), bullets.hits.size());
    EXPECT_FLOAT_EQ(player->GetCurrentHP(), 100 - 5.0f * static_cast<float>(bullets.hits.size()));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(eng::LogLevel::Exception), 0u);
}

// The player puts the rifle away and stands still in the open between the soldiers' rounds: he is
// seen, shot and killed; the soldiers then stand down.
TEST_F(YardFight, AnUnarmedPlayerStandingInTheOpenIsShotDead) {
    BulletHits bullets;
    test::EventRecorder<> died{Events::PlayerDied};
    Load();
    player->transform().SetPosition({8, 0, -8});
    eng::GameObject::Find("CameraRig")->transform().SetPosition({8, 0, -8});
    // "1" picks the rifle in hand: picking the weapon one holds puts it away.
    Key(KeyCode::Alpha1, true);
    tw.Step();
    Key(KeyCode::Alpha1, false);
    ASSERT_TRUE(tw.StepUntil([&] { return !player->CurrentWeaponBehaviour(); }, 120));
    ASSERT_TRUE(player->IsUnarmedMode());
    ASSERT_TRUE(tw.StepUntil([&] { return died.count() > 0; }, 600)) << "still alive";
    EXPECT_FALSE(player->IsAlive());
    EXPECT_FLOAT_EQ(player->GetCurrentHP(), 0);
    EXPECT_LT(Vector3::Distance(player->GetPosition(), {8, 0, -8}), 0.1f) << "stood where he was put";
    ASSERT_EQ(bullets.hits.size(), 20u) << "twenty 5-point bullets";
    for (const BulletHits::Hit& hit : bullets.hits) EXPECT_TRUE(hit.fromSoldiersGun);
    tw.Step(2);
    for (const auto& [soldier] : created.raises)
        EXPECT_EQ(StateOf(*soldier), "PlayerDied") << soldier->gameObject().name();
}

}  // namespace
