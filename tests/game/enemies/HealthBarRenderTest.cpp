#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/object/Instantiate.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/player/PlayerBullet.h"
#include "support/OffscreenRender.h"
#include "support/PhysicsScene.h"

namespace {

/// The shipped soldier and zombie drawn for real, seen from 1.5 m in front of their floating health
/// bars, which turn to face the +Z side while there is no player to face.
class HealthBarRender : public test::OffscreenRender {
protected:
    static constexpr float kDistance = 1.5f;
    static constexpr float kBarHeight = 2.25f;

    HealthBarRender() {
        width_ = 160;
        height_ = 96;
    }
    void SetUp() override {
        OffscreenRender::SetUp();
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
        test::MakeGround();
        eng::Camera& camera = AddCamera({0, kBarHeight, kDistance}, {0, 180, 0});
        camera.SetClear(eng::CameraClear::SolidColor);
        camera.SetBackgroundColor(eng::Color::black);
        eng::GameObject& shot = eng::GameObject::Create("Shot");
        shot.SetActive(false);
        bullet_ = &shot.AddComponent<Kelvane::PlayerBullet>();
    }
    void TearDown() override {
        OffscreenRender::TearDown();
        eng::Content::SetRoot(previousRoot_);
    }

    eng::GameObject& Spawn(const std::string& prefab) {
        std::vector<eng::ContentProblem> problems;
        eng::GameObject* root = eng::PrefabStore::Of(world_->world()).Get(prefab, problems).root;
        EXPECT_NE(root, nullptr) << prefab;
        return eng::Instantiate(*root, eng::Vector3::zero, eng::Quaternion::identity);
    }

    /// Whether the bar's fill is drawn at `share` of its length from the left as the camera sees it
    /// (within 10 cm of the bar's height: the body stands on the ground's surface, give or take).
    bool FilledAt(float share) const {
        constexpr float kFillLength = 0.68f;
        const float pixelsPerMetre =
            static_cast<float>(height_) / 2 / (kDistance * std::tan(30 * eng::Mathf::Deg2Rad));
        const int x =
            static_cast<int>(static_cast<float>(width_) / 2 + (share - 0.5f) * kFillLength * pixelsPerMetre);
        const int reach = static_cast<int>(0.1f * pixelsPerMetre);
        for (int y = height_ / 2 - reach; y <= height_ / 2 + reach; ++y) {
            const eng::Color c = Pixel(x, y);
            if (std::max({c.r, c.g, c.b}) > 0.5f)
                return true;
        }
        return false;
    }

    std::string previousRoot_;
    Kelvane::PlayerBullet* bullet_ = nullptr;
};

TEST_F(HealthBarRender, TheFillShowsTheHealthLeftAndTheBarGoesAtDeath) {
    struct Case {
        const char* prefab;
        std::function<void(eng::GameObject&, Kelvane::PlayerBullet&)> hit;
    };
    const Case cases[] = {
        {"Enemies/Soldier",
         [](eng::GameObject& o, Kelvane::PlayerBullet& b) {
             o.GetComponent<Kelvane::EnemyBehaviour>()->OnBulletHit(b, 1);
         }},
        {"Enemies/Zombie",
         [](eng::GameObject& o, Kelvane::PlayerBullet& b) {
             o.GetComponent<Kelvane::ZombieBehaviour>()->OnBulletHit(b, 1);
         }},
    };
    // Without a radar in the scene the enemies' radar markers complain.
    eng::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        eng::GameObject& enemy = Spawn(c.prefab);
        Render(3);
        EXPECT_TRUE(FilledAt(0.1f));
        EXPECT_TRUE(FilledAt(0.9f)) << "full at first";

        bullet_->damage = 60;
        c.hit(enemy, *bullet_);
        Render();
        EXPECT_TRUE(FilledAt(0.1f));
        EXPECT_TRUE(FilledAt(0.3f));
        EXPECT_FALSE(FilledAt(0.5f)) << "40 health fills 0.4 of the bar";
        EXPECT_FALSE(FilledAt(0.9f));

        c.hit(enemy, *bullet_);
        Render();
        EXPECT_FALSE(FilledAt(0.1f)) << "hidden at death";
        // A soldier drops his gun where he stands: it would shove the next enemy off the spot.
        if (auto* soldier = enemy.GetComponent<Kelvane::EnemyBehaviour>())
            for (const auto& item : soldier->DeathSettings.Items)
                if (item)
                    eng::Destroy(item->gameObject());
        eng::Destroy(enemy);
        Render();
    }
}

}  // namespace
