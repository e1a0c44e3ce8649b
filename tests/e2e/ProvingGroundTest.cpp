#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/math/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/PracticeTarget.h"
#include "support/EventRecorder.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using eng::InputEvent;
using eng::KeyCode;
using Kelvane::PlayerBehaviour;
using Kelvane::PlayerWeapon;
using Zorvik::Events;

/// The proving ground at 60 frames a second, played through the desktop input with scripted keys
/// and mouse buttons, as a person at the keyboard would.
class ProvingGround : public testing::Test {
protected:
    ProvingGround() : previousRoot_(eng::Content::Root()), script_(tw.world().Service<eng::ScriptedInput>()) {
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
        eng::Random::InitState(1);  // the camera's kick per shot is drawn at random
    }
    ~ProvingGround() override {
        Kelvane::InputController::SetVerticalMovement(0);
        eng::Content::SetRoot(previousRoot_);
    }

    /// Plays `events` at the start of the next frame.
    void Next(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) script_.At(tw.world().clock().frameCount() + 1, e);
    }

    test::TempPrefs prefs;
    test::TestWorld tw{1.0f / 60.0f};

private:
    std::string previousRoot_;
    eng::ScriptedInput& script_;
};

// Walk forward onto the machine gun lying ahead, take it, empty its magazine into the target wall
// with the left button held, and reload.
TEST_F(ProvingGround, WalkToAGunTakeItEmptyItIntoATargetAndReload) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("ProvingGround"));
    PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    ASSERT_TRUE(player);
    auto* target = eng::GameObject::Find("Board")->GetComponent<Kelvane::PracticeTarget>();
    ASSERT_EQ(target->transform().parent()->gameObject().name(), "Target Wall");
    test::EventRecorder<PlayerWeapon*> picked{Events::PlayerPickedUpWeapon};
    test::EventRecorder<> shots{Events::PlayerFire};
    test::EventRecorder<> reloads{Events::PlayerReloaded};
    tw.Step(60);
    const float start = player->transform().position().z;

    Next({InputEvent::KeyDown(KeyCode::W)});
    ASSERT_TRUE(tw.StepUntil([&] { return picked.count() > 0; }, 240)) << "walked onto the gun";
    Next({InputEvent::KeyUp(KeyCode::W)});
    auto* gun = std::get<0>(picked.raises[0]);
    EXPECT_EQ(gun->tag(), "MachineGun");
    EXPECT_EQ(player->weaponSettings.AllWeapons[1], gun);
    ASSERT_TRUE(tw.StepUntil(
        [&] { return player->CurrentWeaponBehaviour() == gun && !player->IsSwapingWeapon(); }, 120));
    const float stoppedAt = player->transform().position().z;
    EXPECT_GT(stoppedAt - start, 3.0f);
    EXPECT_LT(stoppedAt, -5.0f) << "stopped near the gun at z = -7";
    EXPECT_NEAR(player->transform().position().x, 0, 0.05f);

    const int magazine = gun->MagCapacity;
    const int reserve = gun->BulletsAmount;
    Next({InputEvent::MouseButtonDown(0, {})});
    ASSERT_TRUE(tw.StepUntil([&] { return gun->BulletsInMag == 0; }, 600));
    tw.Step(30);  // the last bullets reach the target; a held trigger fires no more
    Next({InputEvent::MouseButtonUp(0, {})});
    tw.Step();
    EXPECT_EQ(shots.count(), static_cast<std::size_t>(magazine));
    EXPECT_EQ(target->hits(), magazine) << "every shot hit the target wall";
    EXPECT_FLOAT_EQ(target->damageTaken(), 18.0f * static_cast<float>(magazine));

    Next({InputEvent::KeyDown(KeyCode::R)});
    tw.Step();
    Next({InputEvent::KeyUp(KeyCode::R)});
    EXPECT_TRUE(player->IsReloading());
    ASSERT_TRUE(tw.StepUntil([&] { return reloads.count() > 0; }, 180));
    EXPECT_EQ(gun->BulletsInMag, magazine);
    EXPECT_EQ(gun->BulletsAmount, reserve - magazine);
    EXPECT_FALSE(player->IsReloading());
    EXPECT_NEAR(player->transform().position().z, stoppedAt, 0.01f) << "stood still while firing";
}

}  // namespace
