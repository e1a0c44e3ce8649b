#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/input/PointerEvent.h"

namespace eng {

/// Turns mouse and finger input into pointer events: one pointer for the mouse and one per finger,
/// each with the delta since its previous event and the position its press began. Collects the
/// events of one frame.
class PointerTracker {
public:
    /// Starts a frame: forgets the previous frame's events, keeps the pointers.
    void BeginFrame() { events_.clear(); }

    void MouseMove(Vector2 position);
    void MousePress(int button, Vector2 position);
    /// A release of a button that is not down is ignored.
    void MouseRelease(int button, Vector2 position);
    /// A finger that is already down only moves.
    void FingerDown(std::int64_t finger, Vector2 position);
    /// Moves and lifts of a finger that is not down are ignored.
    void FingerMove(std::int64_t finger, Vector2 position);
    void FingerUp(std::int64_t finger, Vector2 position);

    /// This frame's events in the order they happened.
    const std::vector<PointerEvent>& events() const { return events_; }
    int fingerCount() const { return static_cast<int>(fingers_.size()); }

private:
    struct Pointer {
        int id = PointerEvent::kMousePointer;
        std::int64_t finger = 0;
        Vector2 last{};
        Vector2 pressPosition{};
        unsigned buttons = 0;  // bit per held mouse button; the finger's own bit 0
    };

    static constexpr int kMaxMouseButtons = 32;

    Pointer& Mouse(Vector2 position);
    void Emit(Pointer& pointer, PointerPhase phase, Vector2 position, int button);
    Pointer* FindFinger(std::int64_t finger);
    int FreeFingerId() const;

    Pointer mouse_;
    bool mouseSeen_ = false;
    std::vector<Pointer> fingers_;
    std::vector<PointerEvent> events_;
};

}  // namespace eng
