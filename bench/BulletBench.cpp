#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/GameTypes.h"
#include "game/player/PlayerBullet.h"

namespace {

using eng::Vector3;

constexpr float kDt = 1.0f / 60;
constexpr int kCrates = 20;  // kCrates × kCrates crates and walls on the yard

/// A 200 m yard of crates and walls (400 static colliders on a ground) with `bullets` shots in
/// flight over it, each fired from a crate-top height in an even spread of directions, so most of
/// them fly past the crates for their whole second of life.
struct Yard {
    explicit Yard(int bullets) : count(bullets) {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        Kelvane::RegisterGameTypes();
        eng::Time::SetCaptureDeltaTime(kDt);
        Box({0, -0.5f, 0}, {200, 1, 200});
        for (int x = 0; x < kCrates; ++x) {
            for (int z = 0; z < kCrates; ++z) {
                const bool wall = (x + z) % 3 == 0;
                const Vector3 size = wall ? Vector3{4, 3, 0.3f} : Vector3{1.2f, 1.2f, 1.2f};
                Box({x * 9.0f - 90, size.y / 2, z * 9.0f - 90}, size);
            }
        }
        Refill();
        world.Step(kDt);
    }

    static void Box(const Vector3& center, const Vector3& size) {
        eng::GameObject& object = eng::GameObject::Create("Block");
        object.transform().SetPosition(center);
        object.AddComponent<eng::BoxCollider>().SetSize(size);
    }

    /// Replaces the bullets that hit something or ran out of time.
    void Refill() {
        for (eng::Ref<Kelvane::PlayerBullet>& bullet : bullets) {
            if (bullet)
                eng::Destroy(bullet->gameObject());
        }
        bullets.clear();
        for (int i = 0; i < count; ++i) {
            eng::GameObject& object = eng::GameObject::Create("Bullet");
            object.SetActive(false);
            const float heading = 360.0f * static_cast<float>(i) / static_cast<float>(count);
            object.transform().SetPositionAndRotation({0, 2.0f, 0}, eng::Quaternion::Euler(-2, heading, 0));
            auto& bullet = object.AddComponent<Kelvane::PlayerBullet>();
            bullet.speed = 100;
            bullet.lifeTime = 10;
            bullet.hitLayers = eng::Physics::DefaultRaycastLayers;
            object.SetActive(true);
            bullets.emplace_back(&bullet);
        }
    }

    int Flying() const {
        int n = 0;
        for (const auto& bullet : bullets) n += bullet ? 1 : 0;
        return n;
    }

    eng::World world;
    int count;
    std::vector<eng::Ref<Kelvane::PlayerBullet>> bullets;
};

// One frame of the yard with Arg(0) bullets in flight (the whole frame: every bullet's stretch test
// and move, and the physics step). The cost of one bullet is the difference to Arg 0, divided.
void BM_BulletsInFlight(benchmark::State& state) {
    Yard yard(static_cast<int>(state.range(0)));
    std::int64_t frames = 0;
    std::int64_t flying = 0;
    for (auto _ : state) {
        yard.world.Step(kDt);
        flying += yard.Flying();
        if (++frames % 60 == 0) {  // a second of flight: start a new volley
            state.PauseTiming();
            yard.Refill();
            yard.world.Step(kDt);
            state.ResumeTiming();
        }
    }
    state.counters["flying"] = static_cast<double>(flying) / static_cast<double>(frames);
}
BENCHMARK(BM_BulletsInFlight)->Arg(0)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
