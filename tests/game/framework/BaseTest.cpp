#include "game/framework/core/Base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/framework/core/NotImplementedException.h"
#include "support/TestWorld.h"

namespace {

using Zorvik::Core::Base;
using Zorvik::Core::NotImplementedException;

constexpr const char* kNoRectZ = "RectTransfrom does not have anchoredPosition.z";

void ExpectNear(eng::Vector3 actual, eng::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

void ExpectNear(eng::Vector2 actual, eng::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

void ExpectNear(eng::Color actual, eng::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

/// Frames of a quarter second (exact in binary, so summed durations land exactly on the delays),
/// linear easing, the tween library running in this world.
class BaseTest : public testing::Test {
protected:
    BaseTest() {
        Kelvane::RegisterGameTypes();
        eng::Tweens::SetDefaultEase(eng::Ease::Linear);
    }

    static Base& Make(bool rect = false) {
        return eng::GameObject::Create("thing", rect).AddComponent<Base>();
    }

    test::TestWorld tw{0.25f};
};

// --- transforms ------------------------------------------------------------------------------

TEST_F(BaseTest, ScaleSettersKeepTheOtherComponents) {
    Base& b = Make();
    b.SetScale(2);
    ExpectNear(b.GetScale(), {2, 2, 2});
    b.SetScaleX(3);
    ExpectNear(b.GetScale(), {3, 2, 2});
    b.SetScaleZ(5);
    ExpectNear(b.transform().localScale(), {3, 2, 5});
    b.SetScale(1, 4, 6);
    EXPECT_FLOAT_EQ(b.GetScaleY(), 4);
}

TEST_F(BaseTest, RectPositionIsTheAnchoredPosition) {
    Base& b = Make(true);
    eng::RectTransform& rect = *b.gameObject().rectTransform();
    b.SetPosition({10, 20, 30});
    ExpectNear(rect.anchoredPosition(), {10, 20});
    ExpectNear(b.GetPosition(), {10, 20, 0});
    ExpectNear(b.GetLocalPosition(), {10, 20, 0});

    b.SetPositionY(7);
    ExpectNear(rect.anchoredPosition(), {10, 7});
    b.SetLocalPositionX(-4);
    ExpectNear(rect.anchoredPosition(), {-4, 7});
    EXPECT_FLOAT_EQ(b.GetLocalPositionY(), 7);

    b.Sequence({b.Move({6, 9, 99}, 1)});
    tw.Step(2);
    ExpectNear(rect.anchoredPosition(), {1, 8});
    tw.Step(2);
    ExpectNear(rect.anchoredPosition(), {6, 9});
}

TEST_F(BaseTest, EveryZOperationOfARectFails) {
    const std::vector<std::pair<const char*, std::function<void(Base&)>>> operations = {
        {"GetPositionZ", [](Base& b) { b.GetPositionZ(); }},
        {"GetLocalPositionZ", [](Base& b) { b.GetLocalPositionZ(); }},
        {"SetPositionZ", [](Base& b) { b.SetPositionZ(1); }},
        {"SetLocalPositionZ", [](Base& b) { b.SetLocalPositionZ(1); }},
        {"MoveZ", [](Base& b) { b.MoveZ(1, 1); }},
        {"MoveLocalZ", [](Base& b) { b.MoveLocalZ(1, 1); }},
    };
    Base& b = Make(true);
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation(b);
            ADD_FAILURE() << "no exception";
        } catch (const NotImplementedException& e) {
            EXPECT_STREQ(e.what(), kNoRectZ);
        }
    }
    EXPECT_EQ(eng::Tweens::TotalActive(), 0);
}

TEST_F(BaseTest, ZOperationsOfAWorldObjectUseWorldOrLocalPosition) {
    eng::GameObject& parent = eng::GameObject::Create("parent");
    parent.transform().SetPosition({0, 0, 10});
    Base& b = Make();
    b.transform().SetParent(&parent.transform(), false);

    b.SetPositionZ(15);
    EXPECT_FLOAT_EQ(b.GetLocalPositionZ(), 5);
    b.SetLocalPositionZ(1);
    EXPECT_FLOAT_EQ(b.GetPositionZ(), 11);

    b.Sequence({b.MoveZ(20, 1), b.MoveLocalZ(0, 1)});
    tw.Step(4);
    EXPECT_NEAR(b.GetPositionZ(), 20, 1e-4f);
    tw.Step(4);
    EXPECT_NEAR(b.GetPositionZ(), 10, 1e-4f);
}

// --- graphic ---------------------------------------------------------------------------------

TEST_F(BaseTest, GraphicOperationsWithoutImageOrTextFail) {
    const std::vector<std::pair<const char*, std::function<void(Base&)>>> operations = {
        {"Fade", [](Base& b) { b.Fade(0, 1); }},
        {"Color", [](Base& b) { b.Color(eng::Color::red, 1); }},
        {"GetFade", [](Base& b) { b.GetFade(); }},
        {"SetFade", [](Base& b) { b.SetFade(0.5f); }},
        {"GetColor", [](Base& b) { b.GetColor(); }},
        {"SetColor", [](Base& b) { b.SetColor(eng::Color::red); }},
    };
    Base& b = Make(true);
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_THROW(operation(b), NotImplementedException);
    }
}

class BaseGraphicTest : public BaseTest, public testing::WithParamInterface<bool> {
protected:
    /// The object's graphic: an Image when the parameter is true, else a Text.
    eng::Graphic& AddGraphic(Base& b) {
        if (GetParam())
            return b.gameObject().AddComponent<eng::Image>();
        return b.gameObject().AddComponent<eng::Text>();
    }
};

TEST_P(BaseGraphicTest, FadeAndColourActOnTheGraphic) {
    Base& b = Make(true);
    eng::Graphic& graphic = AddGraphic(b);

    b.SetColor({1, 0, 0, 1});
    b.SetFade(0.25f);
    ExpectNear(graphic.color(), {1, 0, 0, 0.25f});
    EXPECT_FLOAT_EQ(b.GetFade(), 0.25f);
    ExpectNear(b.GetColor(), {1, 0, 0, 0.25f});

    b.Sequence({b.Fade(1, 1), b.Color({0, 0, 1, 0.5f}, 1)});
    tw.Step(2);
    ExpectNear(graphic.color(), {1, 0, 0, 0.625f});
    tw.Step(4);
    ExpectNear(graphic.color(), {0.5f, 0, 0.5f, 0.75f});
    tw.Step(2);
    ExpectNear(graphic.color(), {0, 0, 1, 0.5f});
}

TEST_P(BaseGraphicTest, AGraphicDestroyedMidTweenIsNotTouchedAgain) {
    Base& b = Make(true);
    eng::Graphic& graphic = AddGraphic(b);
    const eng::Sequence fade = b.Sequence({b.Fade(0, 1), b.Color(eng::Color::red, 1)});
    const eng::Tween loose = b.Fade(0, 1);
    tw.Step(1);
    eng::Destroy(graphic);
    tw.Step(8);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(loose.IsActive());
    EXPECT_FALSE(b.IsAnySequenceRunning());
}

INSTANTIATE_TEST_SUITE_P(ImageOrText, BaseGraphicTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Image" : "Text";
                         });

TEST_F(BaseTest, TheImageIsTheGraphicWhenThereIsAlsoAText) {
    Base& b = Make(true);
    auto& text = b.gameObject().AddComponent<eng::Text>();
    auto& image = b.gameObject().AddComponent<eng::Image>();
    b.SetFade(0);
    EXPECT_FLOAT_EQ(image.color().a, 0);
    EXPECT_FLOAT_EQ(text.color().a, 1);
}

// --- sequences -------------------------------------------------------------------------------

/// A, B and C of the sequence: one axis each, one second each.
eng::Sequence WalkXYZ(Base& b) {
    return b.Sequence({b.MoveX(1, 1), b.MoveY(1, 1), b.MoveZ(1, 1)});
}

TEST_F(BaseTest, SequencePlaysItsTweensOneAfterAnotherAndLeavesTheListWhenDone) {
    Base& b = Make();
    WalkXYZ(b);
    EXPECT_TRUE(b.IsAnySequenceRunning());
    const struct {
        int frames;
        eng::Vector3 position;
    } checkpoints[] = {{2, {0.5f, 0, 0}}, {4, {1, 0.5f, 0}}, {4, {1, 1, 0.5f}}, {1, {1, 1, 0.75f}}};
    for (const auto& c : checkpoints) {
        tw.Step(c.frames);
        ExpectNear(b.GetPosition(), c.position);
        EXPECT_TRUE(b.IsAnySequenceRunning());
    }
    tw.Step();
    ExpectNear(b.GetPosition(), {1, 1, 1});
    EXPECT_FALSE(b.IsAnySequenceRunning());
}

TEST_F(BaseTest, KillSequenceCompletingPutsTheObjectAtTheEndOfTheLastTween) {
    for (int frames : {0, 2, 9}) {
        SCOPED_TRACE(frames);
        Base& b = Make();
        WalkXYZ(b).SetId("walk");
        eng::Sequence other = b.Sequence({b.Scale(3, 10)});
        tw.Step(frames);
        b.KillSequence("walk", true);
        ExpectNear(b.GetPosition(), {1, 1, 1});
        EXPECT_FALSE(b.ContainsSequence("walk"));
        EXPECT_TRUE(other.IsActive());
        EXPECT_TRUE(b.IsAnySequenceRunning());
    }
}

TEST_F(BaseTest, KillSequenceRemovesEverySequenceWithTheIdAndOnlyThose) {
    Base& b = Make();
    eng::Sequence first = b.Sequence({b.ScaleY(0.5f, 1)});
    first.SetId("crouch");
    eng::Sequence second = b.Sequence({b.MoveY(-1, 1)});
    second.SetId("crouch");
    eng::Sequence aim = b.Sequence({b.MoveX(1, 1)});
    aim.SetId("aimS");
    b.Sequence({b.MoveZ(1, 1)});
    tw.Step(2);

    EXPECT_TRUE(b.ContainsSequence("crouch"));
    EXPECT_FALSE(b.ContainsSequence("Crouch"));
    EXPECT_FALSE(b.ContainsSequence(""));
    b.KillSequence("crouch", false);

    EXPECT_FALSE(b.ContainsSequence("crouch"));
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(b.ContainsSequence("aimS"));
    tw.Step(2);
    // Killed without completing: both stay where they had got to.
    EXPECT_NEAR(b.GetScaleY(), 0.75f, 1e-4f);
    EXPECT_NEAR(b.GetPositionY(), -0.5f, 1e-4f);
    EXPECT_NEAR(b.GetPositionX(), 1, 1e-4f);
}

TEST_F(BaseTest, PausedSequencesStayInTheListUntilResumed) {
    Base& b = Make();
    eng::Sequence idle = b.Sequence({b.MoveX(1, 1)});
    idle.SetId("idle");
    eng::Sequence other = b.Sequence({b.MoveY(1, 1)});
    tw.Step(1);
    b.PauseSequence("idle");
    tw.Step(2);
    EXPECT_NEAR(b.GetPositionX(), 0.25f, 1e-4f);
    EXPECT_NEAR(b.GetPositionY(), 0.75f, 1e-4f);
    tw.Step(2);
    EXPECT_FALSE(other.IsActive());
    EXPECT_TRUE(b.IsAnySequenceRunning());
    EXPECT_TRUE(b.ContainsSequence("idle"));

    b.ResumeSequence("idle");
    tw.Step(1);
    EXPECT_NEAR(b.GetPositionX(), 0.5f, 1e-4f);
    b.PauseSequences();
    tw.Step(1);
    EXPECT_NEAR(b.GetPositionX(), 0.5f, 1e-4f);
    b.ResumeSequences();
    tw.Step(2);
    EXPECT_NEAR(b.GetPositionX(), 1, 1e-4f);
    EXPECT_FALSE(b.IsAnySequenceRunning());
}

TEST_F(BaseTest, SwitchingOffStopsSequencesWhereTheyAre) {
    Base& b = Make();
    b.Sequence({b.Move({4, 0, 0}, 1)});
    tw.Step(2);
    b.Deactivate();
    ExpectNear(b.GetPosition(), {2, 0, 0});
    EXPECT_FALSE(b.IsAnySequenceRunning());
    tw.Step(4);
    b.Activate();
    tw.Step(4);
    ExpectNear(b.GetPosition(), {2, 0, 0});
}

TEST_F(BaseTest, DestroyingTheComponentAloneLeavesNoSequenceCallingBackIntoIt) {
    // Already switched off, the component gets no disable hook at its end: its sequences outlive it
    // and play on the object, which is still there.
    const struct {
        const char* name;
        std::function<void(Base&)> setup;
        float x;
    } cases[] = {
        {"enabled", [](Base&) {}, 0.5f},
        {"disabled", [](Base& b) { b.SetEnabled(false); }, 1},
        {"on an inactive object", [](Base& b) { b.Deactivate(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Base& b = Make();
        eng::GameObject& object = b.gameObject();
        c.setup(b);
        b.Sequence({b.MoveX(1, 0.5f)});
        const eng::Sequence second = b.Sequence({b.MoveY(1, 2)});
        eng::Destroy(b);
        tw.Step(4);
        second.Kill(true);
        EXPECT_FALSE(second.IsActive());
        EXPECT_EQ(object.GetComponent<Base>(), nullptr);
        EXPECT_NEAR(object.transform().position().x, c.x, 1e-4f);
    }
}

TEST_F(BaseTest, DelayAndOnFinishPlaceAPauseAndACallInASequence) {
    Base& b = Make();
    std::vector<eng::Vector3> seen;
    b.Sequence({b.Delay(0.5f), b.MoveX(1, 0.5f), b.OnFinish([&] { seen.push_back(b.GetPosition()); })});
    tw.Step(2);
    ExpectNear(b.GetPosition(), {0, 0, 0});
    tw.Step(1);
    ExpectNear(b.GetPosition(), {0.5f, 0, 0});
    EXPECT_TRUE(seen.empty());
    tw.Step(1);
    ASSERT_EQ(seen.size(), 1u);
    ExpectNear(seen[0], {1, 0, 0});
    EXPECT_FALSE(b.IsAnySequenceRunning());
}

TEST_F(BaseTest, OnlyUiLayerSequencesRunWhileTimeIsStopped) {
    const struct {
        int layer;
        float x;
    } cases[] = {{eng::Layers::Default, 0}, {eng::Layers::Player, 0}, {eng::Layers::UI, 0.5f}};
    eng::Time::SetTimeScale(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        Base& b = Make();
        b.gameObject().SetLayer(c.layer);
        b.Sequence({b.MoveX(1, 1)});
        tw.Step(2);
        EXPECT_NEAR(b.GetPositionX(), c.x, 1e-4f);
    }
}

// --- delayed actions -------------------------------------------------------------------------

/// Starts `DelayAction` from inside frame `startFrame` and returns the frame in which the action ran
/// (-1: it never ran within `frames` frames).
std::int64_t FiringFrame(test::TestWorld& tw, Base& b, std::int64_t startFrame, float delay,
                         bool timeIndependent, int frames) {
    std::int64_t fired = -1;
    tw.At(startFrame, [&] {
        b.DelayAction(
            delay, [&] { fired = eng::Time::frameCount(); }, timeIndependent);
    });
    tw.Step(frames);
    // Ends a routine still waiting, which would otherwise write to `fired` after it is gone.
    b.Deactivate();
    return fired;
}

TEST_F(BaseTest, DelayActionFiresOnTheFrameAfterTheSummedDurationsExceedTheDelay) {
    // Frames last 0.25 s. The frame the action starts in counts, but the action never runs in it.
    const struct {
        float delay;
        int framesAfterStart;
    } cases[] = {{-1, 0}, {0, 1}, {0.1f, 1}, {0.25f, 2}, {0.3f, 2}, {0.5f, 3}, {0.74f, 3}, {0.75f, 4}};
    for (bool timeIndependent : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "delay " << c.delay << (timeIndependent ? " real" : " scaled"));
            Base& b = Make();
            const std::int64_t start = tw.world().clock().frameCount() + 2;
            EXPECT_EQ(FiringFrame(tw, b, start, c.delay, timeIndependent, 10), start + c.framesAfterStart);
        }
    }
}

TEST_F(BaseTest, DelayActionAtTimeScaleZeroWaitsInRealTimeOnlyWhenTimeIndependent) {
    eng::Time::SetTimeScale(0);
    Base& b = Make();
    std::int64_t real = -1;
    std::int64_t scaled = -1;
    tw.At(1, [&] {
        b.DelayAction(
            0.5f, [&] { real = eng::Time::frameCount(); }, true);
        b.DelayAction(
            0.5f, [&] { scaled = eng::Time::frameCount(); }, false);
    });
    tw.Step(40);
    EXPECT_EQ(real, 4);
    EXPECT_EQ(scaled, -1);

    eng::Time::SetTimeScale(1);
    tw.Step(10);
    EXPECT_EQ(scaled, 44);
}

TEST_F(BaseTest, DelayActionStopsWithoutCallingWhenTheObjectGoesAway) {
    const std::vector<std::pair<const char*, std::function<void(Base&)>>> endings = {
        {"Deactivate", [](Base& b) { b.Deactivate(); }},
        {"Destroy", [](Base& b) { eng::Destroy(b.gameObject()); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        Base& b = Make();
        eng::Ref<eng::GameObject> object(&b.gameObject());
        int calls = 0;
        b.DelayAction(
            0.5f, [&] { ++calls; }, false);
        tw.Step(1);
        end(b);
        tw.Step(4);
        if (object)
            b.Activate();
        tw.Step(4);
        EXPECT_EQ(calls, 0);
    }
}

}  // namespace
