/*
 * Feeds damaged controller and clip files to the animation loader and checks both what it reports
 * and what still works. Loading happens inside Character, so each test opens its LogCapture first,
 * then filters the log with Errors, and only afterwards steps the world to see what plays. One
 * file is valid JSON with many faults and stays partly usable; the other cannot be parsed and
 * leaves an animator without layers.
 */
#include <string>
#include <vector>

#include "engine/anim/AnimFixture.h"
#include "engine/core/log/Log.h"

namespace {

using animtest::AnimTest;

// Messages of other levels are dropped and the order of arrival is kept, so the result can be
// compared as a whole list.
std::vector<std::string> Errors(const eng::LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries()) {
        if (entry.level == eng::LogLevel::Error)
            errors.push_back(entry.message);
    }
    return errors;
}

class AnimationBadContent : public AnimTest {};

TEST_F(AnimationBadContent, EveryProblemOfABrokenControllerAndItsClipIsOneLineAndItStillPlays) {
    eng::LogCapture log;
    eng::Animator& animator = Character("anim/controllers/Broken.json");
    // "anim" appears twice because the fixture root already ends in it and the controller path
    // starts with it again.
    const std::string clip = KELVANE_FIXTURE_DIR "/anim/anim/clips/BrokenKeys.json: ";
    const std::string controller = KELVANE_FIXTURE_DIR "/anim/anim/controllers/Broken.json: ";
    const std::string states = controller + "layers[0].states";
    // Comparing the full list fixes the number and the order of the messages: a missing, extra or
    // repeated line fails. The clip's lines come before the controller's own. In "rotation[2][0]"
    // the first index is the key and the second its time.
    EXPECT_EQ(
        Errors(log),
        (std::vector<std::string>{
            clip + "loop: expected true or false, got \"yes\"",
            clip + "bones.Hips.rotation[2][0]: key times must increase",
            clip + "bones.Hips.rotation[3][0]: a key time must lie within the clip's length",
            clip + "bones.Hips.scale: unknown key",
            clip + "events[0].time: an event time must lie within the clip's length",
            clip + "events[1]: an event takes at most one of \"int\", \"float\" and \"string\"",
            controller + "parameters[1].name: duplicate parameter \"Speed\"",
            controller +
                "parameters[2].type: unknown parameter type \"vector\" (float, int, bool or trigger)",
            controller + "layers[0].color: unknown key",
            states + "[0].clip: no clip \"Missing\" (anim/clips/Missing.json)",
            states + "[0].transitions[0].to: no state \"Away\" in this layer",
            states + "[0].transitions[1].conditions[0].parameter: no parameter \"Nope\"",
            states + "[0].transitions[2].conditions[0].mode: mode \"true\" does not fit parameter \"Speed\"",
            states + "[0].transitions[3]: a transition needs conditions or an exit time",
            states + "[1].speed: must be at least 0",
            controller + "layers[0].defaultState: no state \"Nowhere\" in this layer",
        }));
    // What could be read plays: the first state, and the clip's good keys in the second.
    tw_.Step(5);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    animator.Play("Keys");
    tw_.Step(3);
    // Three steps of 0.1 seconds after Play turn the bone to 6 degrees, which shows that the
    // faulty keys were dropped and the others kept.
    EXPECT_NEAR(animator.transform().Find("Hips")->localEulerAngles().y, 6.0f, 0.01f);
}

TEST_F(AnimationBadContent, AMalformedControllerIsReportedWithItsPlaceAndLeavesTheBonesAlone) {
    eng::LogCapture log;
    eng::Animator& animator = Character("anim/controllers/Malformed.json");
    const std::vector<std::string> errors = Errors(log);
    // Has to stop the test on failure, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Malformed.json: line 2, column 1: malformed JSON"), std::string::npos)
        << errors[0];
    tw_.Step(3);
    EXPECT_EQ(animator.layerCount(), 0);
    // Asking for a layer that does not exist gives an empty name.
    EXPECT_EQ(animator.GetCurrentStateName(0), "");
}

}  // namespace
