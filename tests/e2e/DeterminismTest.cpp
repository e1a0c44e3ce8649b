#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/math/Random.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/sched/Routine.h"
#include "engine/core/world/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/TestWorld.h"

namespace {

/// Wanders at random, now and then copies itself (up to a limit), pulses its scale with a tween and
/// ends itself after a random lifetime: a little of everything the frame loop schedules.
class Wanderer : public eng::Behaviour {
public:
    static inline int alive = 0;
    float speed = 1;

    static void Reflect(eng::TypeBuilder<Wanderer>& t) { t.Field<&Wanderer::speed>("speed"); }

protected:
    void Awake() override { ++alive; }
    void OnDestroy() override { --alive; }
    void Start() override {
        StartRoutine(Pulse());
        eng::Destroy(gameObject(), eng::Random::Range(0.5f, 3.0f));
    }
    void Update() override {
        transform().Translate(eng::Random::InsideUnitSphere() * speed * eng::Time::deltaTime(), false);
        if (alive < 40 && eng::Random::Value() < 0.05f) {
            eng::Instantiate(gameObject(), transform().position(), eng::Random::RotationUniform());
        }
    }

private:
    eng::Routine Pulse() {
        for (;;) {
            eng::TweenShortcuts::Scale(transform(), eng::Random::Range(0.5f, 2.0f), 0.25f);
            co_await eng::Seconds(eng::Random::Range(0.1f, 0.4f));
        }
    }
};

void Mix(std::uint64_t& hash, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ull;
}

std::uint64_t PlayAndHash(std::uint32_t seed) {
    static const bool registered = (eng::RegisterType<Wanderer, eng::Behaviour>("DeterminismWanderer"), true);
    (void)registered;
    Wanderer::alive = 0;
    eng::Random::InitState(seed);
    test::TestWorld tw(1.0f / 60.0f);
    for (int i = 0; i < 5; ++i) eng::GameObject::Create("w").AddComponent<Wanderer>().speed = 1.0f + i;
    std::uint64_t hash = 1469598103934665603ull;
    for (int frame = 0; frame < 300; ++frame) {
        tw.Step();
        for (eng::GameObject* root : tw.world().Roots(tw.world().activeScene())) {
            const eng::Transform& t = root->transform();
            for (float v : {t.position().x, t.position().y, t.position().z, t.rotation().x, t.rotation().y,
                            t.rotation().z, t.rotation().w, t.localScale().x}) {
                Mix(hash, v);
            }
        }
    }
    return hash;
}

TEST(Determinism, TheSameSeedPlaysTheSameFrames) {
    const std::uint64_t first = PlayAndHash(7);
    EXPECT_EQ(PlayAndHash(7), first);
    EXPECT_NE(PlayAndHash(8), first) << "the hash must depend on what happened";
}

}  // namespace
