#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/detail/EventDispatch.h"

namespace eng {

namespace {

using detail::Execute;
using detail::ExecuteHierarchy;
using detail::GetEventHandler;

// Presses on the same object this close together count as one more click in a row.
constexpr double kMultiClickSeconds = 0.5;
// A held navigation direction moves again after this, then at this interval.
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatInterval = 0.1;
// How far the stick must lean to navigate.
constexpr float kStickThreshold = 0.5f;

Vector2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return Vector2::left;
        case MoveDirection::Right:
            return Vector2::right;
        case MoveDirection::Up:
            return Vector2::up;
        case MoveDirection::Down:
            return Vector2::down;
        case MoveDirection::None:
            break;
    }
    return Vector2::zero;
}

struct NavigationKeys {
    MoveDirection direction;
    KeyCode key;
    GamepadButton button;
};
constexpr NavigationKeys kNavigation[] = {
    {MoveDirection::Up, KeyCode::UpArrow, GamepadButton::DPadUp},
    {MoveDirection::Down, KeyCode::DownArrow, GamepadButton::DPadDown},
    {MoveDirection::Left, KeyCode::LeftArrow, GamepadButton::DPadLeft},
    {MoveDirection::Right, KeyCode::RightArrow, GamepadButton::DPadRight},
};

MoveDirection StickDirection(const Gamepad& pad) {
    const float x = pad.GetAxis(GamepadAxis::LeftX);
    const float y = pad.GetAxis(GamepadAxis::LeftY);
    if (std::max(std::abs(x), std::abs(y)) < kStickThreshold)
        return MoveDirection::None;
    if (std::abs(x) > std::abs(y))
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

EventSystem::EventSystem(World& world)
    : world_(world), input_(world.Service<InputSystem>()), canvases_(world.Service<CanvasSystem>()) {
    system_ = world_.AddSystem(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    world_.RemoveSystem(system_);
}

EventSystem& EventSystem::current() {
    return World::Current().Service<EventSystem>();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object)
        return;
    selected_ = object;
    BaseEventData data;
    Execute<DeselectHandler>(old, [&](DeselectHandler& h) { h.OnDeselect(data); });
    data.Reset();
    Execute<SelectHandler>(object, [&](SelectHandler& h) { h.OnSelect(data); });
    Changed();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.overUI;
}

bool EventSystem::IsPointerPressedOnUI(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.down && found->second.pressedOnUI;
}

void EventSystem::AddSelectable(Selectable& selectable) {
    if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end())
        selectables_.push_back(&selectable);
}

void EventSystem::RemoveSelectable(Selectable& selectable) {
    std::erase(selectables_, &selectable);
}

EventSystem::Hit EventSystem::RaycastAt(Vector2 screenPoint) {
    if (stale_) {
        canvases_.Refresh();
        stale_ = false;
    }
    const CanvasSystem::Element* element = canvases_.Raycast(screenPoint);
    if (!element)
        return {};
    return {&element->graphic->gameObject(), element->camera};
}

void EventSystem::Process() {
    ++frame_;
    stale_ = true;
    bool mouseMoved = false;
    for (const PointerEvent& event : input_.pointerEvents()) {
        mouseMoved |= event.pointer == PointerEvent::kMousePointer;
        HandlePointer(event);
    }
    // The interface may have moved under a mouse that did not.
    if (auto mouse = pointers_.find(PointerEvent::kMousePointer); mouse != pointers_.end() && !mouseMoved) {
        PointerState& state = mouse->second;
        const Hit hit = RaycastAt(state.lastPosition);
        state.overUI = hit.object != nullptr;
        Hover(state, hit.object);
    }
    if (const Vector2 wheel = input_.mouseScrollDelta(); wheel.x != 0 || wheel.y != 0)
        Scroll(wheel);
    if (navigation_)
        Navigate();
}

void EventSystem::HandlePointer(const PointerEvent& event) {
    PointerState& state = pointers_[event.pointer];
    PointerEventData& data = state.data;
    data.Reset();
    data.pointerId = event.pointer;
    data.position = event.position;
    data.delta = event.delta;
    data.button = event.button;
    data.pressed = event.pressed;
    state.seen = true;
    state.lastPosition = event.position;
    const Hit hit = RaycastAt(event.position);
    data.pointerCurrentRaycast = hit.object;
    data.enterEventCamera = hit.camera;
    state.overUI = hit.object != nullptr;
    const bool finger = event.pointer != PointerEvent::kMousePointer;
    switch (event.phase) {
        case PointerPhase::Press:
            if (hit.object)
                consumedFrame_ = frame_;
            // The interface answers the left button (and fingers); the others only count as consumed.
            if (event.button != 0)
                return;
            Hover(state, hit.object);
            Press(state, hit);
            break;
        case PointerPhase::Move:
            if (!finger || state.down)
                Hover(state, hit.object);
            if (state.down)
                Drag(state);
            break;
        case PointerPhase::Release:
            if (event.button != 0)
                return;
            Release(state, hit);
            Hover(state, finger ? nullptr : hit.object);
            if (finger)
                state.overUI = false;
            break;
    }
}

void EventSystem::Press(PointerState& state, const Hit& hit) {
    PointerEventData& data = state.data;
    data.pressPosition = data.position;
    data.dragging = false;
    data.pressEventCamera = hit.camera;
    state.down = true;
    state.pressedOnUI = hit.object != nullptr;
    SetSelectedGameObject(GetEventHandler<SelectHandler>(hit.object));
    GameObject* press = ExecuteHierarchy<PointerDownHandler>(
        hit.object, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    if (!press)
        press = GetEventHandler<PointerClickHandler>(hit.object);
    const double now = world_.clock().unscaledTimeExact();
    data.clickCount =
        press && press == state.lastClick.Get() && now - state.lastPressTime < kMultiClickSeconds
            ? data.clickCount + 1
            : 1;
    state.lastPressTime = now;
    state.press = press;
    state.eligibleForClick = true;
    state.drag = GetEventHandler<DragHandler>(hit.object);
    data.pointerPress = press;
    data.pointerDrag = state.drag.Get();
    Changed();
}

void EventSystem::Drag(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* dragged = state.drag.Get();
    data.pointerPress = state.press.Get();
    data.pointerDrag = dragged;
    if (!dragged)
        return;
    if (!data.dragging && (data.position - data.pressPosition).magnitude() >= dragThreshold_) {
        data.dragging = true;
        Execute<BeginDragHandler>(dragged, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        // A drag taken over by another object (a list scrolled from one of its buttons) is no press.
        if (GameObject* press = state.press.Get(); press && press != dragged) {
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            state.press.Reset();
            state.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
        Changed();
    }
    if (data.dragging) {
        Execute<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(data); });
        Changed();
    }
}

void EventSystem::Release(PointerState& state, const Hit& hit) {
    PointerEventData& data = state.data;
    GameObject* press = state.press.Get();
    data.pointerPress = press;
    data.pointerDrag = state.drag.Get();
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clicked = GetEventHandler<PointerClickHandler>(hit.object);
    if (press && press == clicked && state.eligibleForClick) {
        Execute<PointerClickHandler>(clicked, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
        state.lastClick = clicked;
    }
    if (GameObject* dragged = state.drag.Get(); dragged && data.dragging)
        Execute<EndDragHandler>(dragged, [&](EndDragHandler& h) { h.OnEndDrag(data); });
    state.down = false;
    state.pressedOnUI = false;
    state.press.Reset();
    state.drag.Reset();
    state.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    Changed();
}

void EventSystem::Hover(PointerState& state, GameObject* object) {
    PointerEventData& data = state.data;
    if (!state.hovered.empty() && state.hovered.front().Get() == object && object)
        return;
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(&t->gameObject());
    auto inChain = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
    };
    data.pointerEnter = object;
    bool any = false;
    for (const Ref<GameObject>& old : state.hovered) {
        GameObject* o = old.Get();
        if (!o)
            continue;
        if (inChain(chain, o))
            break;
        any |= Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    }
    const std::vector<Ref<GameObject>> previous = std::move(state.hovered);
    state.hovered = chain;
    for (const Ref<GameObject>& next : chain) {
        GameObject* o = next.Get();
        if (!o || inChain(previous, o))
            break;
        any |= Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
    if (any)
        Changed();
}

void EventSystem::Scroll(Vector2 delta) {
    auto mouse = pointers_.find(PointerEvent::kMousePointer);
    if (mouse == pointers_.end() || mouse->second.hovered.empty())
        return;
    PointerEventData& data = mouse->second.data;
    data.Reset();
    data.scrollDelta = delta;
    if (ExecuteHierarchy<ScrollHandler>(mouse->second.hovered.front().Get(),
                                        [&](ScrollHandler& h) { h.OnScroll(data); }))
        Changed();
}

void EventSystem::Navigate() {
    MoveDirection pressed = MoveDirection::None;
    MoveDirection held = MoveDirection::None;
    bool submit = input_.GetKeyDown(KeyCode::Return) || input_.GetKeyDown(KeyCode::KeypadEnter);
    bool back = input_.GetKeyDown(KeyCode::Escape);
    for (const NavigationKeys& keys : kNavigation) {
        if (input_.GetKeyDown(keys.key))
            pressed = keys.direction;
        if (input_.GetKey(keys.key))
            held = keys.direction;
    }
    for (const Gamepad& pad : input_.gamepads()) {
        for (const NavigationKeys& keys : kNavigation) {
            if (pad.GetButtonDown(keys.button))
                pressed = keys.direction;
            if (pad.GetButton(keys.button))
                held = keys.direction;
        }
        if (held == MoveDirection::None)
            held = StickDirection(pad);
        submit |= pad.GetButtonDown(GamepadButton::South);
        back |= pad.GetButtonDown(GamepadButton::East);
    }
    const double now = world_.clock().unscaledTimeExact();
    if (pressed == MoveDirection::None && held != MoveDirection::None && held != held_)
        pressed = held;  // the stick leaned over, or another key took over
    if (pressed != MoveDirection::None) {
        Move(pressed);
        nextRepeat_ = now + kRepeatDelay;
    } else if (held != MoveDirection::None && now >= nextRepeat_) {
        Move(held);
        nextRepeat_ = now + kRepeatInterval;
    }
    held_ = held;
    if (submit) {
        GameObject* selected = selected_.Get();
        if (!selected || !selected->activeInHierarchy()) {
            SelectDefault();
        } else {
            BaseEventData data;
            Execute<SubmitHandler>(selected, [&](SubmitHandler& h) { h.OnSubmit(data); });
            Changed();
        }
    }
    if (back)
        SendBack();
}

void EventSystem::Move(MoveDirection direction) {
    GameObject* selected = selected_.Get();
    if (!selected || !selected->activeInHierarchy()) {
        SelectDefault();
        return;
    }
    AxisEventData data;
    data.moveDir = direction;
    data.moveVector = DirectionVector(direction);
    Execute<MoveHandler>(selected, [&](MoveHandler& h) { h.OnMove(data); });
    Changed();
}

void EventSystem::SelectDefault() {
    if (GameObject* first = firstSelected_.Get(); first && first->activeInHierarchy()) {
        SetSelectedGameObject(first);
        return;
    }
    if (stale_) {
        canvases_.Refresh();
        stale_ = false;
    }
    const std::vector<Canvas*>& canvases = canvases_.rootCanvases();
    Selectable* best = nullptr;
    int bestCanvas = -1;
    Vector2 bestPoint;
    for (Selectable* s : selectables_) {
        if (!s->IsInteractable() || s->navigationMode() == NavigationMode::None)
            continue;
        const Canvas* canvas = s->gameObject().GetComponentInParent<Canvas>();
        int rank = -1;
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            if (canvases[i] == canvas || (canvas && canvas->transform().IsChildOf(canvases[i]->transform())))
                rank = static_cast<int>(i);
        }
        const Vector2 point = s->ScreenCenter();
        const bool better =
            rank > bestCanvas ||
            (rank == bestCanvas && (point.y > bestPoint.y + 0.5f ||
                                    (std::abs(point.y - bestPoint.y) <= 0.5f && point.x < bestPoint.x)));
        if (!best || better) {
            best = s;
            bestCanvas = rank;
            bestPoint = point;
        }
    }
    if (best)
        SetSelectedGameObject(&best->gameObject());
}

void EventSystem::SendBack() {
    BaseEventData data;
    std::vector<Ref<Component>> told;
    auto tell = [&](GameObject& object) {
        for (const auto& component : object.components()) {
            auto* handler = dynamic_cast<BackHandler*>(component.get());
            if (!handler || !detail::Receives(*component) || data.used())
                continue;
            const Ref<Component> ref(component.get());
            if (std::find(told.begin(), told.end(), ref) != told.end())
                continue;
            told.push_back(ref);
            handler->OnBack(data);
            Changed();
        }
    };
    for (Transform* t = selected_.Get() ? &selected_.Get()->transform() : nullptr; t && !data.used();
         t = t->parent())
        tell(t->gameObject());
    if (data.used())
        return;
    if (stale_) {
        canvases_.Refresh();
        stale_ = false;
    }
    const std::vector<Canvas*> canvases = canvases_.rootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend() && !data.used(); ++it) {
        const Ref<Canvas> canvas(*it);
        if (!canvas)
            continue;
        std::vector<Ref<GameObject>> pending{&canvas->gameObject()};
        while (!pending.empty() && !data.used()) {
            GameObject* object = pending.back().Get();
            pending.pop_back();
            if (!object || !object->activeInHierarchy())
                continue;
            tell(*object);
            const auto& children = object->transform().children();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.emplace_back(&(*child)->gameObject());
        }
    }
}

}  // namespace eng
