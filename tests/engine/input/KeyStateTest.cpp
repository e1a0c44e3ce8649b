/*
 * Checks the state of keys, mouse and named buttons frame by frame: the edges down and up, the
 * held state between them, and the position, movement and wheel sums. Events are scripted for a
 * frame or posted directly, and take effect when the world steps; the tests then read the result
 * through Input. Further tests cover loss of focus, bad events and unknown names, the cursor lock,
 * and the conversion between keys and their names.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/input/InputFixture.h"

namespace {

using eng::Input;
using eng::InputEvent;
using eng::KeyCode;

/// Down, held and up of one key in one frame, as "DHU" with '-' for false.
std::string Edges(KeyCode key) {
    // The braces build a string from three single characters, so a flag's place in the text is
    // fixed whatever the others are.
    return std::string{Input::GetKeyDown(key) ? 'D' : '-', Input::GetKey(key) ? 'H' : '-',
                       Input::GetKeyUp(key) ? 'U' : '-'};
}

class KeyState : public test::InputFixture {
protected:
    /// The key's edges in each of the next `frames` frames.
    std::vector<std::string> Record(KeyCode key, int frames) {
        // Entry i belongs to frame i + 1 when recording starts in a new world.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back(Edges(key));
        }
        return seen;
    }
};

TEST_F(KeyState, DownAndUpLastOneFrameHeldLastsBetween) {
    script_.At(2, InputEvent::KeyDown(KeyCode::Space));
    script_.At(5, InputEvent::KeyUp(KeyCode::Space));
    // In the frame of the release the key reads as up and no longer as held, so "U" and "H" appear
    // together only if it is pressed again in that same frame.
    EXPECT_EQ(Record(KeyCode::Space, 6),
              (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(KeyState, EdgesWithinOneFrameAllShowThatFrame) {
    // A tap between two frames; a release and a new press; a repeat of a held key (ignored).
    script_.At(1, InputEvent::KeyDown(KeyCode::E));
    script_.At(1, InputEvent::KeyUp(KeyCode::E));
    script_.At(3, InputEvent::KeyDown(KeyCode::E));
    script_.At(4, InputEvent::KeyUp(KeyCode::E));
    script_.At(4, InputEvent::KeyDown(KeyCode::E));
    script_.At(5, InputEvent::KeyDown(KeyCode::E));
    // Held tells the state at the end of the frame, while down and up tell whether such a change
    // happened in it at all. The tap therefore reads "D-U", the release and new press at frame 4
    // "DHU", and the repeat at frame 5 adds no second "D".
    EXPECT_EQ(Record(KeyCode::E, 5), (std::vector<std::string>{"D-U", "---", "DH-", "DHU", "-H-"}));
}

TEST_F(KeyState, EventsPostedBetweenFramesApplyAtTheNextInputPhase) {
    Step();
    // Posting only queues the event: a read before the next step still sees the old state.
    input_.Post(InputEvent::KeyDown(KeyCode::F5));
    EXPECT_FALSE(Input::GetKey(KeyCode::F5));
    Step();
    EXPECT_EQ(Edges(KeyCode::F5), "DH-");
    EXPECT_TRUE(Input::anyKey());
}

TEST_F(KeyState, MouseButtonsAreKeysAndTrackPosition) {
    script_.At(1, InputEvent::MouseButtonDown(1, {10, 20}));
    script_.At(2, InputEvent::MouseButtonUp(1, {12, 22}));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // No move event was sent; the position comes from the button event itself.
    EXPECT_EQ(Input::mousePosition().x, 12);
    EXPECT_EQ(Input::mousePosition().y, 22);
}

TEST_F(KeyState, MouseMovementAndWheelSumOverAFrame) {
    script_.At(1, InputEvent::MouseMove({100, 100}, {0, 0}));
    script_.At(2, InputEvent::MouseMoveBy({3, -1}));
    script_.At(2, InputEvent::MouseMoveBy({2, -4}));
    script_.At(2, InputEvent::MouseWheel({0, 1}));
    script_.At(2, InputEvent::MouseWheel({0, 2}));
    Step(2);
    // Both moves of the frame are added up: 3 + 2 = 5 and -1 - 4 = -5. The position moves on from
    // (100, 100) by the same sums to (105, 95), and the wheel gives 1 + 2 = 3.
    EXPECT_EQ(input_.mouseDelta().x, 5);
    EXPECT_EQ(input_.mouseDelta().y, -5);
    EXPECT_EQ(Input::mousePosition().x, 105);
    EXPECT_EQ(Input::mousePosition().y, 95);
    EXPECT_EQ(Input::mouseScrollDelta().y, 3);
    // A frame without mouse events resets movement and wheel, as they are sums for one frame only.
    Step();
    EXPECT_EQ(input_.mouseDelta().x, 0);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
}

TEST_F(KeyState, LosingFocusReleasesWhatIsHeld) {
    script_.At(1, InputEvent::KeyDown(KeyCode::W));
    script_.At(1, InputEvent::MouseButtonDown(0, {}));
    // No release is scripted for the key or the button. The focus event alone must produce their
    // up edges, or they would stay held.
    script_.At(2, InputEvent::FocusLost());
    Step(2);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(KeyState, NamedButtonsFollowAnyOfTheirBindings) {
    // Fire1 is left ctrl or the left mouse button: held across a hand-over, down and up only at its ends.
    script_.At(1, InputEvent::KeyDown(KeyCode::LeftControl));
    script_.At(2, InputEvent::MouseButtonDown(0, {}));
    // The mouse button is still down when the key goes up, so the named button stays held and
    // shows no up edge. The mouse press at frame 2 likewise gave no second down edge.
    script_.At(3, InputEvent::KeyUp(KeyCode::LeftControl));
    script_.At(4, InputEvent::MouseButtonUp(0, {}));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Step();
        seen.push_back(std::string{Input::GetButtonDown("Fire1") ? 'D' : '-',
                                   Input::GetButton("Fire1") ? 'H' : '-',
                                   Input::GetButtonUp("Fire1") ? 'U' : '-'});
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"DH-", "-H-", "-H-", "--U"}));
}

TEST_F(KeyState, UnknownNamesAndBadEventsLogOnceAndReadNothing) {
    eng::LogCapture log;
    // Three events that must be dropped: a key code outside the valid range, a default-constructed
    // event and an axis value that is not a number.
    script_.At(1, InputEvent::KeyDown(KeyCode::Count));
    script_.At(1, InputEvent{});
    script_.At(
        1, InputEvent::GamepadAxisMoved(0, eng::GamepadAxis::LeftX, std::numeric_limits<float>::quiet_NaN()));
    Step();
    EXPECT_FALSE(Input::GetButton("Teleport"));
    EXPECT_FALSE(Input::GetButtonDown("Teleport"));
    EXPECT_EQ(Input::GetAxis("Throttle"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Throttle"), 0);
    EXPECT_FALSE(Input::GetMouseButton(17));
    EXPECT_FALSE(Input::GetMouseButtonDown(17));
    // The bad axis event must not register its pad either.
    EXPECT_EQ(Input::gamepadCount(), 0);
    // Three bad events and six bad reads give only four warnings, because a mistake that is
    // repeated is not logged again.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains("no mouse button 17"));
    EXPECT_TRUE(log.Contains("no button named \"Teleport\""));
    EXPECT_TRUE(log.Contains("no axis named \"Throttle\""));
}

TEST_F(KeyState, CursorLockIsARecordedRequest) {
    EXPECT_FALSE(Input::cursorLocked());
    Input::SetCursorLocked(true);
    // The request can be read back without a step, and the static call and the input system report
    // the same state.
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_TRUE(input_.cursorLocked());
}

TEST(KeyNames, RoundTripAndIgnoreCase) {
    // Each code below Count must have a name that leads back to it, which also rules out two keys
    // sharing one name.
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(eng::KeyFromName(eng::KeyName(key)), key) << eng::KeyName(key);
    }
    // The names sit at their keys' places.
    EXPECT_EQ(eng::KeyFromName("w"), KeyCode::W);
    EXPECT_EQ(eng::KeyFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(eng::KeyFromName("f12"), KeyCode::F12);
    EXPECT_EQ(eng::KeyFromName("keypad enter"), KeyCode::KeypadEnter);
    EXPECT_EQ(eng::KeyFromName("mouse 4"), KeyCode::Mouse4);
    EXPECT_EQ(eng::KeyFromName("Left Shift"), KeyCode::LeftShift);
    EXPECT_EQ(eng::KeyFromName("enter"), KeyCode::Return);
    // An unknown name gives an empty result, so callers can tell it from a real key.
    EXPECT_EQ(eng::KeyFromName("hyper"), std::nullopt);
    EXPECT_EQ(eng::GamepadButtonFromName("DPad Up"), eng::GamepadButton::DPadUp);
    EXPECT_EQ(eng::GamepadAxisFromName("right trigger"), eng::GamepadAxis::RightTrigger);
}

}  // namespace
