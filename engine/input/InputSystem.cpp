#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"

namespace eng {

InputSystem::InputSystem(World& world)
    : world_(world),
      systemId_(world.AddSystem(
          FramePhase::Input,
          [this] { Update(world_.clock().frameCount(), world_.clock().unscaledDeltaTime()); })),
      keys_(static_cast<std::size_t>(KeyCode::Count)) {
    SetConfig(InputConfig::LoadFromContent());
}

InputSystem::~InputSystem() {
    world_.RemoveSystem(systemId_);
}

void InputSystem::Post(const InputEvent& event) {
    if (Valid(event))
        queue_.push_back(event);
}

bool InputSystem::Valid(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    const bool finite = std::isfinite(event.value) && std::isfinite(event.position.x) &&
                        std::isfinite(event.position.y) && std::isfinite(event.delta.x) &&
                        std::isfinite(event.delta.y);
    const bool keyNamed = event.key != KeyCode::None && event.key < KeyCode::Count;
    bool valid = finite;
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            valid = valid && keyNamed;
            break;
        case Kind::MouseButtonDown:
        case Kind::MouseButtonUp:
            valid = valid && MouseButtonKey(event.button) != KeyCode::None;
            break;
        case Kind::GamepadButtonDown:
        case Kind::GamepadButtonUp:
            valid = valid && event.gamepadButton < GamepadButton::Count;
            break;
        case Kind::GamepadAxisMoved:
            valid = valid && event.gamepadAxis < GamepadAxis::Count;
            break;
        default:
            break;
    }
    if (!valid)
        WarnOnce("input: dropped an event with no such key, button or axis, or a value that is not finite");
    return valid;
}

std::uint64_t InputSystem::AddFeed(Feed feed) {
    const std::uint64_t id = nextFeedId_++;
    feeds_.emplace(id, std::move(feed));
    return id;
}

void InputSystem::RemoveFeed(std::uint64_t id) {
    feeds_.erase(id);
}

void InputSystem::SetScriptedAxis(std::string_view name, std::optional<float> value) {
    if (!Find(axes_, name, "axis"))
        return;
    if (!value) {
        if (const auto found = scriptedAxes_.find(name); found != scriptedAxes_.end())
            scriptedAxes_.erase(found);
        return;
    }
    if (!std::isfinite(*value)) {
        WarnOnce("input: axis \"" + std::string(name) + "\" was given a value that is not finite; ignored");
        return;
    }
    scriptedAxes_.insert_or_assign(std::string(name), *value);
}

void InputSystem::SetConfig(InputConfig config) {
    config_ = std::move(config);
    axes_ = std::vector<Axis>(config_.axes.begin(), config_.axes.end());
    buttons_ = std::vector<VirtualButton>(config_.buttons.begin(), config_.buttons.end());
    scriptedAxes_.clear();
}

void InputSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        WarnOnce("input: a screen size must be positive; keeping " + std::to_string(screenWidth_) + " x " +
                 std::to_string(screenHeight_));
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void InputSystem::Update(std::int64_t frame, float deltaTime) {
    std::vector<std::uint64_t> feedIds;
    for (const auto& [id, _] : feeds_) feedIds.push_back(id);
    for (std::uint64_t id : feedIds) {
        if (const auto found = feeds_.find(id); found != feeds_.end())
            found->second(frame);
    }

    keys_.BeginFrame();
    for (Gamepad& pad : pads_) pad.BeginFrame();
    pointers_.BeginFrame();
    mouseDelta_ = Vector2::zero;
    mouseScroll_ = Vector2::zero;
    // Swapped out first: events posted while these are applied wait for the next frame.
    applying_.swap(queue_);
    for (const InputEvent& event : applying_) Apply(event);
    applying_.clear();

    for (Axis& axis : axes_) {
        const auto scripted = scriptedAxes_.find(axis.name());
        axis.Update(keys_, pads_, mouseDelta_,
                    scripted == scriptedAxes_.end() ? std::nullopt : std::optional<float>(scripted->second),
                    deltaTime);
    }
    for (VirtualButton& button : buttons_) button.Update(keys_, pads_);
}

KeyCode InputSystem::MouseKey(int button) {
    const KeyCode key = MouseButtonKey(button);
    if (key == KeyCode::None)
        WarnOnce("input: there is no mouse button " + std::to_string(button));
    return key;
}

void InputSystem::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown:
            keys_.Press(Index(event.key));
            break;
        case Kind::KeyUp:
            keys_.Release(Index(event.key));
            break;
        case Kind::MouseButtonDown:
            keys_.Press(Index(MouseButtonKey(event.button)));
            mousePosition_ = event.position;
            pointers_.MousePress(event.button, event.position);
            break;
        case Kind::MouseButtonUp:
            keys_.Release(Index(MouseButtonKey(event.button)));
            mousePosition_ = event.position;
            pointers_.MouseRelease(event.button, event.position);
            break;
        case Kind::MouseMove:
            ApplyMouseMove(event);
            break;
        case Kind::MouseWheel:
            mouseScroll_ += event.delta;
            break;
        case Kind::GamepadAdded:
            Pad(event.device);
            break;
        case Kind::GamepadRemoved:
            RemovePad(event.device);
            break;
        case Kind::GamepadButtonDown:
            Pad(event.device).Press(event.gamepadButton);
            break;
        case Kind::GamepadButtonUp:
            Pad(event.device).Release(event.gamepadButton);
            break;
        case Kind::GamepadAxisMoved:
            Pad(event.device).SetAxis(event.gamepadAxis, event.value);
            break;
        case Kind::FingerDown:
            pointers_.FingerDown(event.device, event.position);
            break;
        case Kind::FingerMove:
            pointers_.FingerMove(event.device, event.position);
            break;
        case Kind::FingerUp:
            pointers_.FingerUp(event.device, event.position);
            break;
        case Kind::FocusLost:
            // Keys released while another window has focus never send their release here.
            keys_.ReleaseAll();
            break;
    }
}

void InputSystem::ApplyMouseMove(const InputEvent& event) {
    mouseDelta_ += event.delta;
    mousePosition_ = event.relative ? mousePosition_ + event.delta : event.position;
    pointers_.MouseMove(mousePosition_);
}

Gamepad& InputSystem::Pad(std::int64_t id) {
    const auto found =
        std::find_if(pads_.begin(), pads_.end(), [id](const Gamepad& pad) { return pad.id() == id; });
    if (found != pads_.end())
        return *found;
    // A pad is known from its first event, so a source need not announce it.
    return pads_.emplace_back(id);
}

void InputSystem::RemovePad(std::int64_t id) {
    std::erase_if(pads_, [id](const Gamepad& pad) { return pad.id() == id; });
}

template <class Named>
Named* InputSystem::Find(std::vector<Named>& named, std::string_view name, std::string_view kind) {
    const auto found =
        std::find_if(named.begin(), named.end(), [name](const Named& n) { return n.name() == name; });
    if (found != named.end())
        return &*found;
    WarnOnce("input: no " + std::string(kind) + " named \"" + std::string(name) + "\"");
    return nullptr;
}

float InputSystem::GetAxis(std::string_view name) {
    const Axis* axis = Find(axes_, name, "axis");
    return axis ? axis->value() : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    const Axis* axis = Find(axes_, name, "axis");
    return axis ? axis->raw() : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) {
    const VirtualButton* button = Find(buttons_, name, "button");
    return button && button->held();
}

bool InputSystem::GetButtonDown(std::string_view name) {
    const VirtualButton* button = Find(buttons_, name, "button");
    return button && button->wentDown();
}

bool InputSystem::GetButtonUp(std::string_view name) {
    const VirtualButton* button = Find(buttons_, name, "button");
    return button && button->wentUp();
}

void InputSystem::WarnOnce(std::string message) {
    if (warned_.insert(message).second)
        Log::Warning(message);
}

}  // namespace eng
