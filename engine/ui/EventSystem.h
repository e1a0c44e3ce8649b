#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class CanvasSystem;
class InputSystem;
class Selectable;
class World;

/// Delivers the interface's events of a world (a world service, made when a canvas is first switched
/// on), at the Input phase after the input system:
///
/// - Pointers: the mouse (its left button) and every finger, each its own pointer, go to the topmost
///   raycast target under them (CanvasSystem::Raycast) and from there to the handlers (EventHandlers.h):
///   down to the nearest object with a down handler, up to that object, click when the release is on
///   the object that got the press, drag (begin, drag with the delta since the pointer's previous
///   event, end) once the pointer has moved `dragThreshold` pixels from its press, enter and exit to
///   each object of the hierarchy the pointer comes over and leaves (fingers enter on touch and exit
///   on lift), and the wheel as scroll. A press selects the nearest selectable it hit (or, hitting
///   none, clears the selection). Presses that hit no raycast target go to the game alone:
///   IsPointerOverUI and IsPointerPressedOnUI tell the game which is which.
/// - Keys and gamepads: the arrows, the d-pad and the left stick move the selection (repeating while
///   held), Enter or the south button submit the selected object, Escape or the east button send a
///   back event (BackHandler). With nothing selected, a move or submit selects the first selectable:
///   `firstSelected` when set, else the one at the top left of the topmost canvas.
///
/// Tests and headless runs drive it through ScriptedInput, exactly as a device would. Main thread only.
class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The current world's.
    static EventSystem& current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Selects an object (null: none); the old one is sent deselect, the new one select.
    void SetSelectedGameObject(GameObject* object);
    GameObject* firstSelected() const { return firstSelected_.Get(); }
    void SetFirstSelected(GameObject* object) { firstSelected_ = object; }

    /// Whether the pointer is over a raycast target of the interface now.
    bool IsPointerOverUI(int pointerId = PointerEvent::kMousePointer) const;
    /// Whether the pointer's current press began on the interface (the game should leave it alone).
    bool IsPointerPressedOnUI(int pointerId = PointerEvent::kMousePointer) const;
    /// Whether a press of this frame, of any pointer or mouse button, hit the interface.
    bool pressConsumedThisFrame() const { return consumedFrame_ == frame_ && frame_ != 0; }

    /// Pixels a pressed pointer moves before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    /// Whether keys and gamepads navigate (on by default).
    bool sendNavigationEvents() const { return navigation_; }
    void SetSendNavigationEvents(bool on) { navigation_ = on; }

    /// The selectables that can be navigated to (active and enabled ones register themselves).
    void AddSelectable(Selectable& selectable);
    void RemoveSelectable(Selectable& selectable);
    const std::vector<Selectable*>& selectables() const { return selectables_; }

    /// One frame of events; the Input phase runs it.
    void Process();

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the object under the pointer, then its ancestors
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Ref<GameObject> lastClick;
        double lastPressTime = -1e9;
        bool eligibleForClick = false;
        bool down = false;
        bool pressedOnUI = false;
        bool seen = false;
        bool overUI = false;
        Vector2 lastPosition;
    };
    struct Hit {
        GameObject* object = nullptr;
        Camera* camera = nullptr;
    };

    Hit RaycastAt(Vector2 screenPoint);
    void HandlePointer(const PointerEvent& event);
    void Press(PointerState& state, const Hit& hit);
    void Drag(PointerState& state);
    void Release(PointerState& state, const Hit& hit);
    void Hover(PointerState& state, GameObject* object);
    void Scroll(Vector2 delta);
    void Navigate();
    void Move(MoveDirection direction);
    void SelectDefault();
    void SendBack();
    /// Handlers may have changed the interface: lay it out again before the next raycast.
    void Changed() { stale_ = true; }

    World& world_;
    InputSystem& input_;
    CanvasSystem& canvases_;
    std::uint64_t system_ = 0;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    Ref<GameObject> firstSelected_;
    std::vector<Selectable*> selectables_;
    float dragThreshold_ = 5;
    bool navigation_ = true;
    bool stale_ = true;
    std::int64_t frame_ = 0;
    std::int64_t consumedFrame_ = -1;
    // Navigation repeat: the direction held and when it moves again (unscaled seconds).
    MoveDirection held_ = MoveDirection::None;
    double nextRepeat_ = 0;
};

}  // namespace eng
