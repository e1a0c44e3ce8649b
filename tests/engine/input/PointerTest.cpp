/*
 * Checks the list of pointer events that touches and the mouse produce in a frame. Scripted finger
 * and mouse events are applied when the world steps, and the list then holds that frame's presses,
 * moves and releases in the order they came. An event carries its pointer number, position,
 * movement and the place of the press, so the tests follow these values over the life of a touch,
 * and over hovering, pressing and releasing for the mouse.
 */
#include <vector>

#include "engine/input/InputFixture.h"

namespace {

using eng::Input;
using eng::InputEvent;
using eng::PointerEvent;
using eng::PointerPhase;
using eng::Vector2;

class Pointers : public test::InputFixture {};

// Coordinates are compared exactly; the tests use whole pixels, which floats hold without
// rounding.
void ExpectEvent(const PointerEvent& e, int pointer, PointerPhase phase, Vector2 position, Vector2 delta,
                 Vector2 pressPosition, bool pressed) {
    EXPECT_EQ(e.pointer, pointer);
    EXPECT_EQ(e.phase, phase);
    EXPECT_EQ(e.position.x, position.x);
    EXPECT_EQ(e.position.y, position.y);
    EXPECT_EQ(e.delta.x, delta.x);
    EXPECT_EQ(e.delta.y, delta.y);
    EXPECT_EQ(e.pressPosition.x, pressPosition.x);
    EXPECT_EQ(e.pressPosition.y, pressPosition.y);
    EXPECT_EQ(e.pressed, pressed);
}

TEST_F(Pointers, EachFingerIsOnePointerWithItsOwnDeltaAndPressPosition) {
    // Touch ids are the device's and arbitrary; pointers number the fingers from 0.
    script_.At(1, InputEvent::FingerDown(9001, {100, 50}));
    script_.At(1, InputEvent::FingerDown(42, {300, 60}));
    script_.At(2, InputEvent::FingerMove(9001, {110, 45}));
    script_.At(2, InputEvent::FingerMove(42, {290, 70}));
    script_.At(2, InputEvent::FingerMove(9001, {115, 40}));
    script_.At(3, InputEvent::FingerUp(9001, {115, 40}));
    script_.At(3, InputEvent::FingerMove(42, {280, 80}));

    Step();
    // The count is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    ExpectEvent(Input::pointerEvents()[0], 0, PointerPhase::Press, {100, 50}, {0, 0}, {100, 50}, true);
    ExpectEvent(Input::pointerEvents()[1], 1, PointerPhase::Press, {300, 60}, {0, 0}, {300, 60}, true);
    EXPECT_EQ(Input::touchCount(), 2);

    Step();
    const std::vector<PointerEvent> moved = Input::pointerEvents();
    // Moves are not merged: the first finger moves twice and gives two events. Each delta is
    // counted from the finger's last position, so the second is (115, 40) - (110, 45) = (5, -5).
    ASSERT_EQ(moved.size(), 3u);
    ExpectEvent(moved[0], 0, PointerPhase::Move, {110, 45}, {10, -5}, {100, 50}, true);
    ExpectEvent(moved[1], 1, PointerPhase::Move, {290, 70}, {-10, 10}, {300, 60}, true);
    ExpectEvent(moved[2], 0, PointerPhase::Move, {115, 40}, {5, -5}, {100, 50}, true);

    Step();
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    // The release keeps the place of the press but has no movement and is no longer pressed. The
    // other finger stays pointer 1 although pointer 0 is gone.
    ExpectEvent(Input::pointerEvents()[0], 0, PointerPhase::Release, {115, 40}, {0, 0}, {100, 50}, false);
    ExpectEvent(Input::pointerEvents()[1], 1, PointerPhase::Move, {280, 80}, {-10, 10}, {300, 60}, true);
    EXPECT_EQ(Input::touchCount(), 1);

    Step();
    // The list covers one frame only, so it is empty once nothing happens.
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(Pointers, ALiftedFingersIdGoesToTheNextTouch) {
    script_.At(1, InputEvent::FingerDown(1, {0, 0}));
    script_.At(1, InputEvent::FingerDown(2, {0, 0}));
    script_.At(2, InputEvent::FingerUp(1, {0, 0}));
    script_.At(2, InputEvent::FingerDown(3, {5, 5}));
    // Moves and lifts of fingers that are not down are ignored.
    script_.At(2, InputEvent::FingerMove(77, {1, 1}));
    script_.At(2, InputEvent::FingerUp(77, {1, 1}));
    Step(2);
    // Frame 2 holds the release of finger 1 and the press of finger 3; the unknown finger 77 adds
    // nothing. Finger 2 keeps pointer 1, so the new touch takes the freed number 0.
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[1].pointer, 0);
    EXPECT_EQ(Input::pointerEvents()[1].phase, PointerPhase::Press);
}

TEST_F(Pointers, TheMouseIsOnePointerThatAlsoHovers) {
    script_.At(1, InputEvent::MouseMove({10, 10}, {0, 0}));
    script_.At(1, InputEvent::MouseButtonDown(0, {10, 10}));
    script_.At(1, InputEvent::MouseMove({14, 7}, {4, -3}));
    script_.At(1, InputEvent::MouseButtonUp(0, {14, 7}));
    script_.At(1, InputEvent::MouseMove({20, 7}, {6, 0}));
    script_.At(1, InputEvent::MouseButtonUp(2, {20, 7}));
    Step();
    const auto& events = Input::pointerEvents();
    // Six inputs give five events, as the release of button 2 had no press before it.
    ASSERT_EQ(events.size(), 5u);
    const int mouse = PointerEvent::kMousePointer;
    // Before the first press the mouse hovers: it is not pressed, and its press position is still
    // (0, 0).
    ExpectEvent(events[0], mouse, PointerPhase::Move, {10, 10}, {0, 0}, {0, 0}, false);
    ExpectEvent(events[1], mouse, PointerPhase::Press, {10, 10}, {0, 0}, {10, 10}, true);
    ExpectEvent(events[2], mouse, PointerPhase::Move, {14, 7}, {4, -3}, {10, 10}, true);
    ExpectEvent(events[3], mouse, PointerPhase::Release, {14, 7}, {0, 0}, {10, 10}, false);
    // Hovering after the release keeps the old press position, so only the pressed flag tells it
    // from a drag.
    ExpectEvent(events[4], mouse, PointerPhase::Move, {20, 7}, {6, 0}, {10, 10}, false);
    EXPECT_EQ(events[1].button, 0);
}

}  // namespace
