#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/player/PlayerGrenade.h"
#include "game/player/PlayerGrenadeProjectile.h"
#include "game/vehicles/VehicleHP.h"
#include "support/EventRecorder.h"
#include "support/PlayerScene.h"

namespace {

using eng::Vector3;
using Kelvane::PlayerBehaviour;
using Kelvane::PlayerGrenade;
using Zorvik::Events;

class Grenades : public test::PlayerScene {
protected:
    /// The grenade now in the player's hand, if any.
    static PlayerGrenade* InHand(PlayerBehaviour& player) {
        return player.grenadeSettings.GrenadeArmParent->gameObject().GetComponentInChildren<PlayerGrenade>();
    }

    /// A copy of the shipped grenade lying at `position` with its fuse lit.
    PlayerGrenade& LitGrenade(Vector3 position, float fuse) {
        eng::GameObject& copy =
            eng::Instantiate(Template("Player/Grenade"), position, eng::Quaternion::identity);
        auto& grenade = *copy.GetComponent<PlayerGrenade>();
        grenade.delay = fuse;
        grenade.OnReady();
        return grenade;
    }

    /// A small box at `position` carrying T.
    template <class T>
    static T& Target(const char* name, Vector3 position) {
        eng::BoxCollider& box = test::MakeBox(name, position, {0.2f, 0.2f, 0.2f});
        return box.gameObject().AddComponent<T>();
    }

    Kelvane::PlayerGrenadeProjectile& Projectile(PlayerBehaviour& player) {
        return *player.gameObject().GetComponentInChildren<Kelvane::PlayerGrenadeProjectile>();
    }
};

TEST_F(Grenades, TheFuseRunsFromThePressAndTheThrowLetsGoAtTheReleaseMoment) {
    PlayerBehaviour& player = ArmedPlayer();
    MakeCamera({0, 2, -3}, {0, 0, 1});
    test::EventRecorder<> started{Events::PlayerStartGrenadeThrow};
    test::EventRecorder<> finished{Events::PlayerFinishGreandeThrow};
    Events::GrenadeStartThrowRequest.Call();
    ASSERT_TRUE(player.IsThrowingGrenade());
    EXPECT_EQ(started.count(), 1u);
    eng::Ref<PlayerGrenade> grenade = InHand(player);
    ASSERT_TRUE(grenade.Get());
    EXPECT_TRUE(grenade->IsInHand());
    EXPECT_TRUE(grenade->GetComponent<eng::Rigidbody>()->isKinematic());
    Events::GrenadeStartThrowRequest.Call();
    EXPECT_EQ(started.count(), 1u) << "a second press during a throw is refused";

    int frames = 0;
    const auto step = [&] {
        tw.Step();
        ++frames;
    };
    while (frames < 50) step();
    EXPECT_NEAR(grenade->CurrentDelay(), 4, 0.03f);
    Events::GrenadeFinishThrowRequest.Call();
    while (finished.count() == 0 && frames < 110) step();
    ASSERT_EQ(finished.count(), 1u);
    ASSERT_TRUE(grenade.Get());
    EXPECT_FALSE(grenade->IsInHand());
    EXPECT_EQ(grenade->transform().parent(), nullptr);
    const eng::Rigidbody& body = *grenade->GetComponent<eng::Rigidbody>();
    EXPECT_FALSE(body.isKinematic());
    EXPECT_GT(body.velocity().z, 5) << "thrown along the camera's forward";
    EXPECT_TRUE(Projectile(player).lineRenderer->positions().empty());
    while (player.IsThrowingGrenade() && frames < 170) step();
    EXPECT_FALSE(player.IsThrowingGrenade());

    // Five seconds after the press, not after the release.
    while (grenade.Get() && frames < 400) step();
    EXPECT_NEAR(frames, 250, 2);
}

TEST_F(Grenades, HeldSixSecondsItGoesOffInTheHandAndKillsTheHolder) {
    PlayerBehaviour& player = ArmedPlayer();
    Events::GrenadeStartThrowRequest.Call();
    eng::Ref<PlayerGrenade> grenade = InHand(player);
    ASSERT_TRUE(grenade.Get());
    tw.Step(245);
    EXPECT_TRUE(grenade.Get());
    EXPECT_TRUE(player.IsAlive());
    tw.Step(55);
    EXPECT_FALSE(grenade.Get());
    EXPECT_FALSE(player.IsAlive());
    // The death lets go of the throw: the throw clip still runs out, and the arc goes.
    tw.Step(60);
    EXPECT_FALSE(player.IsThrowingGrenade());
    EXPECT_TRUE(Projectile(player).lineRenderer->positions().empty());
    Events::GrenadeStartThrowRequest.Call();
    EXPECT_FALSE(player.IsThrowingGrenade()) << "the dead throw nothing";
    EXPECT_EQ(InHand(player), nullptr);
}

TEST_F(Grenades, TheExplosionReachesEachKindAsFarAsItShould) {
    PlayerBehaviour& player = ArmedPlayer();
    auto& nearSoldier = Target<Kelvane::EnemyBehaviour>("Soldier Near", {-4.7f, 0.5f, 0});
    auto& farSoldier = Target<Kelvane::EnemyBehaviour>("Soldier Far", {-5.4f, 0.5f, 0});
    auto& car = Target<Kelvane::VehicleHP>("Car", {0, 0.5f, 4.5f});
    auto& zombie = Target<Kelvane::ZombieBehaviour>("Zombie", {0, 0.5f, -4.5f});
    LitGrenade({0, 0, 0}, 0.1f);
    LitGrenade({1.9f, 0, 0}, 0.1f);
    tw.Step(10);
    EXPECT_FALSE(nearSoldier.IsAlive());
    EXPECT_TRUE(farSoldier.IsAlive());
    EXPECT_TRUE(car.WasExplode());
    EXPECT_FALSE(zombie.IsAlive());
    EXPECT_FALSE(player.IsAlive()) << "1.9 units from the feet";
    EXPECT_EQ(player.GetCurrentHP(), 100) << "a grenade kills outright or not at all";
}

TEST_F(Grenades, TwoUnitsAwayThePlayerIsUnharmed) {
    PlayerBehaviour& player = ArmedPlayer();
    LitGrenade({2.0f, 0, 0}, 0.1f);
    LitGrenade({0, 0, -3}, 0.1f);
    tw.Step(10);
    EXPECT_TRUE(player.IsAlive());
    EXPECT_EQ(player.GetCurrentHP(), 100);
}

TEST_F(Grenades, TheCountdownShowsWholeSecondsRoundedUp) {
    struct Case {
        float left;
        const char* shown;
    };
    for (const Case c :
         {Case{5, "05s"}, Case{4.2f, "05s"}, Case{4, "04s"}, Case{0.3f, "01s"}, Case{0, "00s"}})
        EXPECT_EQ(PlayerGrenade::CountdownText(c.left), c.shown) << c.left;

    PlayerGrenade& grenade = LitGrenade({0, 1, 20}, 5);
    auto& text = eng::GameObject::Create("Countdown").AddComponent<eng::Text>();
    auto& fill = eng::GameObject::Create("Fill").AddComponent<eng::Image>();
    grenade.infoText = &text;
    grenade.fillImage = &fill;
    tw.Step(40);
    EXPECT_NEAR(grenade.CurrentDelay(), 4.2f, 0.03f);
    EXPECT_EQ(text.text(), "05s");
    // Drawn in Update, before the frame's fuse step: one frame behind.
    EXPECT_NEAR(fill.fillAmount(), (grenade.CurrentDelay() + kDt) / 5, 1e-4f);
    tw.Step(195);
    EXPECT_NEAR(grenade.CurrentDelay(), 0.3f, 0.03f);
    EXPECT_EQ(text.text(), "01s");
}

// The shipped grenade's countdown is a world canvas kept upright over it, nearer the camera than the
// grenade and turned as the camera is, however the grenade itself is turned.
TEST_F(Grenades, TheShippedGrenadeShowsItsSecondsOverItFacingTheCamera) {
    eng::Camera& camera = MakeCamera({0, 2, 14}, {0, -0.2f, 1});
    eng::GameObject& copy =
        eng::Instantiate(Template("Player/Grenade"), {0, 1, 20}, eng::Quaternion::Euler(40, 70, 110));
    auto& grenade = *copy.GetComponent<PlayerGrenade>();
    grenade.OnReady();
    tw.Step(40);
    ASSERT_TRUE(grenade.infoText.Get());
    EXPECT_EQ(grenade.infoText->text(), "05s");
    const auto* canvas = grenade.infoText->gameObject().GetComponentInParent<eng::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->renderMode(), eng::RenderMode::WorldSpace);
    const Vector3 label = canvas->transform().position();
    const Vector3 eye = camera.transform().position();
    EXPECT_GT(label.y, grenade.transform().position().y + 0.1f);
    EXPECT_LT((label - eye).magnitude(), (grenade.transform().position() - eye).magnitude() - 0.1f);
    EXPECT_LT(eng::Quaternion::Angle(canvas->transform().rotation(), camera.transform().rotation()), 0.5f);
}

TEST_F(Grenades, TheArcStartsInTheHandStepsInFlightTimeAndEndsOnTheFirstSurface) {
    PlayerBehaviour& player = ArmedPlayer();
    MakeCamera({0, 2, -3}, {0, 0, 1});
    test::MakeBox("Wall", {0, 2, 9}, {10, 4, 1});
    Events::GrenadeStartThrowRequest.Call();
    tw.Step();
    const std::vector<Vector3> line = Projectile(player).lineRenderer->positions();
    ASSERT_GE(line.size(), 3u);
    EXPECT_LT(Vector3::Distance(line.front(), player.grenadeSettings.GrenadePosition->position()), 0.05f);

    const Vector3 v = player.GetGreandeVelocity();
    EXPECT_NEAR(v.y, 7, 1e-4f);
    EXPECT_NEAR(v.z, 10, 1e-4f);
    const float g = eng::Physics::gravity().y;
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        const float t = 0.06f * static_cast<float>(i);
        const Vector3 expected = line[0] + v * t + Vector3{0, 0.5f * g * t * t, 0};
        EXPECT_LT(Vector3::Distance(line[i], expected), 1e-3f) << i;
    }
    EXPECT_NEAR(line.back().z, 8.5f, 1e-3f) << "the hit on the wall's face";
    EXPECT_LT(line[line.size() - 2].z, 8.5f);

    Events::PlayerFinishGreandeThrow.Call();
    tw.Step();
    EXPECT_TRUE(Projectile(player).lineRenderer->positions().empty());
}

TEST_F(Grenades, AnArcThatMeetsNothingStopsAtItsBound) {
    PlayerBehaviour& player = ArmedPlayer();
    const Vector3 start{0, 500, 0};
    const std::vector<Vector3> arc = Projectile(player).CalculateGrenadePositions(start, {0, 7, 10});
    ASSERT_EQ(arc.size(), static_cast<std::size_t>(Kelvane::PlayerGrenadeProjectile::maxPoints));
    const float t = 0.06f * static_cast<float>(arc.size() - 1);
    EXPECT_LT(Vector3::Distance(arc.back(), Kelvane::PlayerGrenadeProjectile::CalculatePositionInTime(
                                                start, {0, 7, 10}, t)),
              1e-3f);
}

TEST_F(Grenades, BodiesAreThrownAwayLessTheFartherTheyAre) {
    const auto body = [](const char* name, Vector3 at) -> eng::Rigidbody& {
        eng::Rigidbody& rb = test::MakeBall(name, at);
        rb.SetUseGravity(false);
        return rb;
    };
    eng::Rigidbody& nearBall = body("Near", {1.5f, 1, 10});
    eng::Rigidbody& farBall = body("Far", {-3.5f, 1, 10});
    eng::Rigidbody& outside = body("Outside", {0, 1, 16.5f});
    eng::Ref<PlayerGrenade> grenade = &LitGrenade({0, 1, 10}, 0.05f);
    tw.Step(6);
    ASSERT_FALSE(grenade.Get());
    EXPECT_GT(nearBall.velocity().x, 0);
    EXPECT_LT(farBall.velocity().x, 0);
    EXPECT_GT(nearBall.velocity().magnitude(), 2 * farBall.velocity().magnitude());
    EXPECT_GT(farBall.velocity().magnitude(), 0.1f);
    EXPECT_EQ(outside.velocity(), Vector3::zero);
}

}  // namespace
