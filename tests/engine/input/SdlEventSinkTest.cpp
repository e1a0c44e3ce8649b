/*
 * Checks the translation of SDL events into the engine's input, using SDL's real queue. Events are
 * built by small helpers, pushed, polled and delivered to a world, which must then step before
 * Input shows their effect. One test feeds the same actions through the scripted source and
 * compares the two readings as text. The others look at what differs between the two sides: the
 * direction of Y, mice simulated from touches, flipped wheels, controller ids, normalised finger
 * positions and window events.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/detail/SdlEventSink.h"
#include "support/TestWorld.h"

namespace {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Input;
using eng::InputEvent;
using eng::KeyCode;

/// Real SDL events, pushed onto SDL's own queue and polled from it as the platform loop does.
class SdlEvents : public testing::Test {
protected:
    // SDL is started once for the whole suite, with events and controllers but no video, so no
    // window is needed. The world, in contrast, is new for each test.
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        // Whatever SDL reported on its own (devices present at start-up) is not this test's.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input_ = &world_.world().Service<eng::InputSystem>();
        input_->SetConfig(eng::InputConfig::Defaults());
        // SDL counts Y downwards from the top, and the sink needs the height to turn it round:
        // with 600, a Y of 100 becomes 500.
        input_->SetScreenSize(800, 600);
    }

    // The event is taken by value because SDL wants a pointer it may write to; SDL copies it into
    // its queue. A result of 1 means it was queued, 0 that a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    /// Polls every queued SDL event into the world, then steps one frame.
    void DeliverAndStep() {
        // The queue is emptied before the step so that all its events count for this one frame.
        // Polling also lets SDL update its devices, which the virtual controller below depends on.
        SDL_Event event;
        while (SDL_PollEvent(&event)) eng::detail::DeliverSdlEvent(world_.world(), &event);
        world_.Step();
    }

    // The event is zeroed first, so fields the tests do not set have a known value. A repeat other
    // than 0 marks a key press produced by holding the key.
    static SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        return e;
    }
    // The default 0 stands for an ordinary mouse; tests pass SDL_TOUCH_MOUSEID for one that SDL
    // simulates from a touch.
    static SDL_Event Motion(Sint32 x, Sint32 y, Sint32 dx, Sint32 dy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, Sint32 x, Sint32 y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // The wheel amount is set both as a float and as a whole number, which agree for the whole
    // steps used here.
    static SDL_Event Wheel(float y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = y;
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.direction = direction;
        return e;
    }
    static SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }
    static SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    // The meaning of the number depends on the type: a device index when a controller is added,
    // but its instance id when it is removed.
    static SDL_Event PadDevice(Uint32 type, Sint32 which) {
        SDL_Event e{};
        e.type = type;
        e.cdevice.which = which;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The two data fields carry the width and height for a change of size and stay 0 for a loss of
    // focus.
    static SDL_Event Window(Uint8 event, Sint32 data1 = 0, Sint32 data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    }

    test::TestWorld world_{0.02f};
    eng::InputSystem* input_ = nullptr;
};

/// What the game can read in one frame, as text, for comparing two ways of feeding input.
std::string Snapshot() {
    const auto edges = [](KeyCode key) {
        return std::string{Input::GetKeyDown(key) ? 'D' : '-', Input::GetKey(key) ? 'H' : '-',
                           Input::GetKeyUp(key) ? 'U' : '-'};
    };
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, " pos %.1f,%.1f scroll %.1f H %.3f V %.3f MX %.3f MY %.3f",
                  Input::mousePosition().x, Input::mousePosition().y, Input::mouseScrollDelta().y,
                  Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"), Input::GetAxis("Mouse X"),
                  Input::GetAxis("Mouse Y"));
    return edges(KeyCode::W) + edges(KeyCode::E) + edges(KeyCode::Mouse0) + numbers;
}

TEST_F(SdlEvents, KeysAndMouseReadTheSameAsTheScriptedSource) {
    // Frame by frame: W held over three frames, E tapped between two, a repeat of W, the mouse
    // moving (down the window is Y down in SDL), a left click and a wheel step.
    const std::vector<std::vector<SDL_Event>> sdl = {
        {Key(SDL_KEYDOWN, SDL_SCANCODE_W), Motion(100, 100, 0, 0)},
        {Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1), Key(SDL_KEYDOWN, SDL_SCANCODE_E),
         Key(SDL_KEYUP, SDL_SCANCODE_E), Motion(110, 120, 10, 20),
         Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 110, 120)},
        {Key(SDL_KEYUP, SDL_SCANCODE_W), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 120),
         Wheel(1, SDL_MOUSEWHEEL_NORMAL)},
        {},
    };
    // The same actions as the engine should see them. The repeat of W is missing because it must
    // have no effect, and Y is turned round: 600 - 100 = 500, 600 - 120 = 480, and a movement of
    // 20 down becomes -20. The last, empty frame shows that edges and wheel are cleared.
    const std::vector<std::vector<InputEvent>> scripted = {
        {InputEvent::KeyDown(KeyCode::W), InputEvent::MouseMove({100, 500}, {0, 0})},
        {InputEvent::KeyDown(KeyCode::E), InputEvent::KeyUp(KeyCode::E),
         InputEvent::MouseMove({110, 480}, {10, -20}), InputEvent::MouseButtonDown(0, {110, 480})},
        {InputEvent::KeyUp(KeyCode::W), InputEvent::MouseButtonUp(0, {110, 480}),
         InputEvent::MouseWheel({0, 1})},
        {},
    };

    std::vector<std::string> fromSdl;
    for (const auto& frame : sdl) {
        for (const SDL_Event& e : frame) Push(e);
        DeliverAndStep();
        fromSdl.push_back(Snapshot());
    }

    std::vector<std::string> fromScript;
    {
        // Input's calls name no world, so the second world is created only after all readings of
        // the first have been taken.
        test::TestWorld other(0.02f);
        auto& input = other.world().Service<eng::InputSystem>();
        input.SetConfig(eng::InputConfig::Defaults());
        auto& script = other.world().Service<eng::ScriptedInput>();
        for (std::size_t i = 0; i < scripted.size(); ++i) {
            // Frames are counted from 1 and the list from 0.
            for (const InputEvent& e : scripted[i]) script.At(static_cast<std::int64_t>(i) + 1, e);
        }
        for (std::size_t i = 0; i < scripted.size(); ++i) {
            other.Step();
            fromScript.push_back(Snapshot());
        }
    }
    EXPECT_EQ(fromSdl, fromScript);
    // Equal texts could still be equally wrong, so one frame is spelled out. W is held, E was
    // tapped and the left button went down; two frames of W give 2 * 0.06 = 0.12, and the mouse
    // movement of (10, -20) is scaled by 0.1.
    EXPECT_EQ(fromSdl[1], "-H-D-UDH- pos 110.0,480.0 scroll 0.0 H 0.000 V 0.120 MX 1.000 MY -2.000");
}

TEST_F(SdlEvents, PositionsTurnAroundTheWindowHeightAndTouchMiceAreLeftOut) {
    // The new size has to come before the movement, as the position is turned round with the
    // height known at that moment: 768 - 8 = 760.
    Push(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768));
    Push(Motion(10, 8, 3, 4));
    // SDL reports a touch a second time as a mouse. Those events must change neither button nor
    // position, since fingers arrive as events of their own.
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 8, SDL_TOUCH_MOUSEID));
    Push(Motion(500, 500, 40, 40, SDL_TOUCH_MOUSEID));
    // A flipped wheel reports the opposite sign, so 2 reads as -2.
    Push(Wheel(2, SDL_MOUSEWHEEL_FLIPPED));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 10, 8));
    DeliverAndStep();
    EXPECT_EQ(input_->screenWidth(), 1024);
    EXPECT_EQ(Input::mousePosition().x, 10);
    EXPECT_EQ(Input::mousePosition().y, 760);
    EXPECT_EQ(input_->mouseDelta().y, -4);
    EXPECT_FALSE(Input::GetMouseButton(1));
    // SDL's second extra button is the engine's mouse button 4, with the left button as 0 and the
    // right as 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(4));
    EXPECT_EQ(Input::mouseScrollDelta().y, -2);
}

TEST_F(SdlEvents, ControllerEventsMapOntoGamepadsAndAxes) {
    // No device is needed: the events name an instance id, and the pad is known from its first event.
    Push(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    Push(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 16384));
    Push(PadAxis(5, SDL_CONTROLLER_AXIS_RIGHTY, 32767));
    Push(PadAxis(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    Push(PadButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A));
    DeliverAndStep();
    ASSERT_EQ(Input::gamepadCount(), 1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);  // stick pushed away: SDL's -Y is our up
    // Half deflection gives about 0.5, and the dead zone of 0.19 is then taken off and the rest
    // rescaled: 0.31 / 0.81 is about 0.383.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), (16384.0f / 32767.0f - 0.19f) / 0.81f, 1e-5f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::GetGamepadAxis(0, GamepadAxis::RightTrigger), 1.0f);
    EXPECT_TRUE(Input::GetGamepadButtonDown(0, GamepadButton::South));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));

    // Unplugging the pad lets go of what it held.
    Push(PadDevice(SDL_CONTROLLERDEVICEREMOVED, 5));
    DeliverAndStep();
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(SdlEvents, AVirtualControllerIsOpenedWhenPluggedInAndDroppedWhenUnplugged) {
    // Attaching makes SDL queue its own event for the new device, so nothing is pushed here. The
    // result is a device index, or negative on failure.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    DeliverAndStep();
    ASSERT_EQ(Input::gamepadCount(), 1);

    // SDL finds a joystick by instance id only while it is open, so a pointer here also shows that
    // the sink opened the device.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    // Values set on the virtual device turn into events when SDL next updates its joysticks, which
    // happens during the polling below.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    DeliverAndStep();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    DeliverAndStep();
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(SdlEvents, AControllerSdlCannotOpenIsLoggedAndNotAdded) {
    eng::LogCapture log;
    // Counts on there being no controller at device index 0, so that opening it fails.
    Push(PadDevice(SDL_CONTROLLERDEVICEADDED, 0));
    DeliverAndStep();
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_TRUE(log.Contains("gamepad 0 could not be opened"));
}

TEST_F(SdlEvents, FingersBecomePointersInScreenPixels) {
    Push(Finger(SDL_FINGERDOWN, 123456789, 0.25f, 0.25f));
    Push(Finger(SDL_FINGERMOTION, 123456789, 0.5f, 0.5f));
    DeliverAndStep();
    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].pointer, 0);
    // In a window of 800 by 600, 0.25 gives x = 200 and y = 600 - 150 = 450. The move to 0.5 ends
    // at (400, 300), a delta of (200, -150).
    EXPECT_EQ(events[0].position.x, 200);
    EXPECT_EQ(events[0].position.y, 450);
    EXPECT_EQ(events[1].delta.x, 200);
    EXPECT_EQ(events[1].delta.y, -150);
    Push(Finger(SDL_FINGERUP, 123456789, 0.5f, 0.5f));
    DeliverAndStep();
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].phase, eng::PointerPhase::Release);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEvents, LosingFocusReleasesKeysAndANullEventIsIgnored) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    DeliverAndStep();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // A null cannot pass through SDL's queue, so it is handed straight to the sink. The loss of
    // focus is still queued at this point and arrives with the next poll.
    eng::detail::DeliverSdlEvent(world_.world(), nullptr);
    DeliverAndStep();
    // No key release was pushed, so this up edge comes from the loss of focus.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

}  // namespace
