/*
 * Checks how input configurations are read from JSON files, what is logged on the way and what the
 * loaded axes and buttons then do. The shipped file is compared field by field with the built-in
 * defaults, while broken and absent files must give those defaults back, recognised by their
 * names. A last fixture installs a custom file in a running input system and reads its axes and
 * buttons through scripted events.
 */
#include <string>

#include "engine/core/log/Log.h"
#include "engine/input/InputFixture.h"

namespace {

using eng::Input;
using eng::InputConfig;
using eng::InputEvent;
using eng::LogCapture;
using eng::LogLevel;

// Ends in a slash, so a file name can be appended directly.
const std::string kDir = KELVANE_FIXTURE_DIR "/input/";

/// The axis and button names of a configuration, for comparing two of them.
std::string Names(const InputConfig& config) {
    // Axes come before buttons and every name is closed by a semicolon, so a difference in order
    // or number shows too. Bindings and settings are not part of the text.
    std::string names;
    for (const auto& axis : config.axes) names += axis.name + ";";
    for (const auto& button : config.buttons) names += button.name + ";";
    return names;
}

TEST(InputConfigFile, TheShippedFileReadsCleanAndMatchesTheBuiltInDefaults) {
    LogCapture log;
    const InputConfig shipped = InputConfig::Load(KELVANE_CONTENT_DIR "/input.json");
    // The message is streamed only when the check fails, and then the log has a first entry for
    // front() to return.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    const InputConfig defaults = InputConfig::Defaults();
    // Stops the test on a mismatch, because the loops below use one index for both configurations.
    ASSERT_EQ(Names(shipped), Names(defaults));
    for (std::size_t i = 0; i < shipped.axes.size(); ++i) {
        const auto& a = shipped.axes[i];
        const auto& b = defaults.axes[i];
        EXPECT_EQ(a.keys.has_value(), b.keys.has_value()) << a.name;
        // A source is optional. Its presence is compared first and its fields only when both sides
        // have it, since reading an empty optional is undefined.
        if (a.keys && b.keys) {
            EXPECT_EQ(a.keys->negative, b.keys->negative) << a.name;
            EXPECT_EQ(a.keys->positive, b.keys->positive) << a.name;
            EXPECT_EQ(a.keys->snap, b.keys->snap) << a.name;
            EXPECT_EQ(a.keys->sensitivity, b.keys->sensitivity) << a.name;
            EXPECT_EQ(a.keys->gravity, b.keys->gravity) << a.name;
        }
        EXPECT_EQ(a.gamepad.has_value(), b.gamepad.has_value()) << a.name;
        if (a.gamepad && b.gamepad) {
            EXPECT_EQ(a.gamepad->axis, b.gamepad->axis) << a.name;
            EXPECT_EQ(a.gamepad->deadZone, b.gamepad->deadZone) << a.name;
        }
        EXPECT_EQ(a.mouse.has_value(), b.mouse.has_value()) << a.name;
        if (a.mouse && b.mouse) {
            EXPECT_EQ(a.mouse->direction, b.mouse->direction) << a.name;
        }
    }
    for (std::size_t i = 0; i < shipped.buttons.size(); ++i) {
        EXPECT_EQ(shipped.buttons[i].keys, defaults.buttons[i].keys) << shipped.buttons[i].name;
        EXPECT_EQ(shipped.buttons[i].gamepad, defaults.buttons[i].gamepad) << shipped.buttons[i].name;
    }
}

struct BrokenCase {
    const char* file;
    const char* problem;  // what follows "<path>: "
};

TEST(InputConfigFile, EachBrokenFileLogsItsFirstProblemAndFallsBackToTheDefaults) {
    const BrokenCase cases[] = {
        {"Malformed.json", "line 2, column 1: malformed JSON: "},
        {"NotAnObject.json", "expected an object"},
        {"UnknownKey.json", "axes[0].keys.positive[1]: unknown key \"dd\""},
        {"NoSource.json", "axes[0]: no keys, gamepad or mouse source"},
        {"DuplicateAxis.json", "axes[1].name: a second axis named \"Horizontal\""},
        {"BadDeadZone.json", "axes[0].gamepad.deadZone: expected a number from 0 up to but not including 1"},
        {"NegativeGravity.json", "axes[0].keys.gravity: expected a number of at least 0"},
        {"SnapNotBool.json", "axes[0].keys.snap: expected true or false"},
        {"UnknownField.json", "axes[0].speed: unknown key"},
        {"BadMouseAxis.json", "axes[0].mouse.axis: expected \"x\" or \"y\", got \"z\""},
        {"UnknownGamepadAxis.json", "axes[0].gamepad.axis: unknown gamepad axis \"right z\""},
        {"UnknownGamepadButton.json", "buttons[0].gamepad[0]: unknown gamepad button \"triangle\""},
        {"MissingName.json", "buttons[0]: missing name"},
    };
    const std::string defaults = Names(InputConfig::Defaults());
    for (const BrokenCase& c : cases) {
        // A new capture for each file keeps one case's entry out of the next case's count.
        LogCapture log;
        const InputConfig config = InputConfig::Load(kDir + c.file);
        // Reading stops at the first problem, so one entry is expected. The assertion also guards
        // the index 0 used below.
        ASSERT_EQ(log.Entries().size(), 1u) << c.file;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error) << c.file;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. Whatever follows is free, such as the details after "malformed JSON: ".
        EXPECT_EQ(log.Entries()[0].message.rfind(kDir + c.file + ": " + c.problem, 0), 0u)
            << log.Entries()[0].message;
        EXPECT_EQ(Names(config), defaults) << c.file;
    }
}

TEST(InputConfigFile, AMissingFileGivesTheDefaultsWithANote) {
    LogCapture log;
    const InputConfig config = InputConfig::Load(kDir + "Absent.json");
    EXPECT_EQ(Names(config), Names(InputConfig::Defaults()));
    // An absent file is a normal case, so the single entry is a note and neither a warning nor an
    // error.
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

class CustomConfig : public test::InputFixture {
protected:
    // The base class has already installed the defaults by now; this call replaces them before any
    // frame runs.
    CustomConfig() { input_.SetConfig(InputConfig::Load(kDir + "Custom.json")); }
};

TEST_F(CustomConfig, AxesAndButtonsComeFromTheFile) {
    script_.At(1, InputEvent::KeyDown(eng::KeyCode::LeftShift));
    script_.At(1, InputEvent::MouseMoveBy({0, 5}));
    script_.At(2, InputEvent::KeyUp(eng::KeyCode::LeftShift));
    script_.At(2, InputEvent::GamepadAxisMoved(3, eng::GamepadAxis::RightTrigger, 0.75f));
    script_.At(2, InputEvent::GamepadButtonDown(3, eng::GamepadButton::West));
    Step();
    // Shift takes the axis to its limit within a single frame here, unlike the built-in movement
    // axes with their 0.06 a frame.
    EXPECT_EQ(Input::GetAxis("Throttle"), 1.0f);
    // Moving the mouse by +5 reads as -5, so this axis is turned round by its configuration.
    EXPECT_EQ(Input::GetAxis("Look"), -5.0f);
    Step();
    // The trigger's scale of 2 lifts it past the keys' [-1, 1].
    EXPECT_EQ(Input::GetAxis("Throttle"), 1.5f);
    EXPECT_TRUE(Input::GetButtonDown("Reload"));
    LogCapture log;
    // The file's axes replace the defaults instead of adding to them, so a default name is now
    // unknown: it reads 0 and is logged.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(log.Contains("no axis named \"Horizontal\""));
}

}  // namespace
