/*
 * Turns mouse and finger calls into one frame's list of pointer events. Every call that is not
 * ignored updates its pointer's record first and then goes through Emit, which reads the held bits
 * and press position from that record. The mouse has one permanent record, while a finger's record
 * lives from its press to its lift.
 */
#include "engine/input/PointerTracker.h"

#include <algorithm>

namespace eng {

void PointerTracker::Emit(Pointer& pointer, PointerPhase phase, Vector2 position, int button) {
    events_.push_back({.pointer = pointer.id,
                       .phase = phase,
                       .position = position,
                       .delta = position - pointer.last,
                       .pressPosition = pointer.pressPosition,
                       .button = button,
                       .pressed = pointer.buttons != 0});
    // Advanced only after the event is built, because delta needs the old value: from (10, 10) to
    // (13, 9) gives (3, -1).
    pointer.last = position;
}

PointerTracker::Pointer& PointerTracker::Mouse(Vector2 position) {
    // The mouse's first event has no earlier position to move from.
    if (!mouseSeen_) {
        mouse_.last = position;
        mouseSeen_ = true;
    }
    return mouse_;
}

void PointerTracker::MouseMove(Vector2 position) {
    Emit(Mouse(position), PointerPhase::Move, position, 0);
}

void PointerTracker::MousePress(int button, Vector2 position) {
    if (button < 0 || button >= kMaxMouseButtons)
        return;
    Pointer& mouse = Mouse(position);
    // Left held (1) plus right pressed (2) gives 3. Releasing left leaves 2, so that Release event
    // still reports pressed as true.
    mouse.buttons |= 1u << button;
    mouse.pressPosition = position;
    Emit(mouse, PointerPhase::Press, position, button);
}

void PointerTracker::MouseRelease(int button, Vector2 position) {
    // A held bit implies an earlier press through Mouse(), so mouse_.last is already set here.
    if (button < 0 || button >= kMaxMouseButtons || !(mouse_.buttons & (1u << button)))
        return;
    mouse_.buttons &= ~(1u << button);
    Emit(mouse_, PointerPhase::Release, position, button);
}

void PointerTracker::FingerDown(std::int64_t finger, Vector2 position) {
    // A repeated down keeps the finger's id and original press position.
    if (FindFinger(finger)) {
        FingerMove(finger, position);
        return;
    }
    fingers_.push_back(
        {.id = FreeFingerId(), .finger = finger, .last = position, .pressPosition = position, .buttons = 1});
    Emit(fingers_.back(), PointerPhase::Press, position, 0);
}

void PointerTracker::FingerMove(std::int64_t finger, Vector2 position) {
    if (Pointer* pointer = FindFinger(finger))
        Emit(*pointer, PointerPhase::Move, position, 0);
}

void PointerTracker::FingerUp(std::int64_t finger, Vector2 position) {
    Pointer* pointer = FindFinger(finger);
    if (!pointer)
        return;
    pointer->buttons = 0;
    Emit(*pointer, PointerPhase::Release, position, 0);
    // Erasing comes last: Emit still uses the record, and its id becomes free only now.
    fingers_.erase(fingers_.begin() + (pointer - fingers_.data()));
}

// The result points into fingers_, so adding or erasing a finger can invalidate it.
PointerTracker::Pointer* PointerTracker::FindFinger(std::int64_t finger) {
    const auto found = std::find_if(fingers_.begin(), fingers_.end(),
                                    [finger](const Pointer& p) { return p.finger == finger; });
    return found == fingers_.end() ? nullptr : &*found;
}

// With ids 0 and 2 taken, this returns 1.
int PointerTracker::FreeFingerId() const {
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Pointer& p) { return p.id == id; })) ++id;
    return id;
}

}  // namespace eng
