#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/input/Axis.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerTracker.h"
#include "engine/input/VirtualButton.h"

namespace eng {

class World;

/// The input state of one World (a world service, made on first use with the axes and buttons of
/// `input.json` under the content root). Sources post events at any time; the events are applied
/// in order at the world's FramePhase::Input, so everything read during a frame describes what
/// happened before it: a key is down or up in exactly one frame, also when it was pressed and
/// released between two frames. Axes move in real time (unaffected by the time scale).
/// Input is the static facade over the current world's. Main thread only.
class InputSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // --- sources -----------------------------------------------------------------------------
    /// Queues an event for the next Input phase. An event naming no key, button or axis, or with a
    /// value that is not finite, is logged once and dropped.
    void Post(const InputEvent& event);
    using Feed = std::function<void(std::int64_t frame)>;
    /// Calls `feed` at the start of every Input phase with the frame's number, before the queue is
    /// applied: a source that plays events for given frames posts them there. Returns an id for
    /// RemoveFeed.
    std::uint64_t AddFeed(Feed feed);
    void RemoveFeed(std::uint64_t id);
    /// Holds the named axis at `value` (clamped to [-1, 1]) as one more of its sources, from the next
    /// Input phase on, until set to nullopt. An unknown name is logged once and ignored.
    void SetScriptedAxis(std::string_view name, std::optional<float> value);

    /// Replaces the axes and buttons; their smoothing starts again from 0 and scripted axis values
    /// are dropped.
    void SetConfig(InputConfig config);
    const InputConfig& config() const { return config_; }

    /// The window's size in pixels, which the SDL backend needs to turn its positions around so that
    /// Y points up. 1280 × 720 until the platform reports the window's.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // --- state of the current frame ----------------------------------------------------------
    bool GetKey(KeyCode key) const { return keys_.Held(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return keys_.WentDown(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return keys_.WentUp(Index(key)); }
    /// Whether any key or mouse button is held or went down this frame.
    bool anyKey() const { return keys_.Any(); }
    /// Mouse buttons 0 left, 1 right, 2 middle, 3-4 side; another number is logged once and reads false.
    bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

    /// The named axis (smoothed, or raw); an unknown name is logged once and reads 0.
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    /// The named button; an unknown name is logged once and reads false.
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);

    /// The mouse in screen pixels, origin bottom left.
    Vector2 mousePosition() const { return mousePosition_; }
    /// The mouse's movement this frame in pixels, Y up (also while the cursor is locked).
    Vector2 mouseDelta() const { return mouseDelta_; }
    /// The wheel's scroll this frame, Y away from the user.
    Vector2 mouseScrollDelta() const { return mouseScroll_; }

    /// The connected gamepads in the order they were connected.
    const std::vector<Gamepad>& gamepads() const { return pads_; }

    /// This frame's pointer events (mouse and fingers) in the order they happened; valid until the
    /// next Input phase.
    const std::vector<PointerEvent>& pointerEvents() const { return pointers_.events(); }
    int touchCount() const { return pointers_.fingerCount(); }
    /// Whether the game is played on a touch screen (or run as if it were): games show their
    /// on-screen controls then. The application sets it before the first scene; false until then.
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    bool touchSupported() const { return touchSupported_; }

    /// Asks for the pointer to be locked to the window and the cursor hidden (or freed and shown);
    /// the platform applies it. The mouse's movement keeps arriving while locked.
    void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorLocked() const { return cursorLocked_; }

private:
    /// One frame of input: the Input phase system.
    void Update(std::int64_t frame, float deltaTime);
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

    KeyCode MouseKey(int button);
    void Apply(const InputEvent& event);
    void ApplyMouseMove(const InputEvent& event);
    Gamepad& Pad(std::int64_t id);
    void RemovePad(std::int64_t id);
    template <class Named>
    Named* Find(std::vector<Named>& named, std::string_view name, std::string_view kind);
    bool Valid(const InputEvent& event);
    void WarnOnce(std::string message);

    World& world_;
    std::uint64_t systemId_;
    InputConfig config_;
    std::vector<Axis> axes_;
    std::vector<VirtualButton> buttons_;
    std::map<std::string, float, std::less<>> scriptedAxes_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> applying_;
    std::map<std::uint64_t, Feed> feeds_;
    std::uint64_t nextFeedId_ = 1;
    ButtonStates keys_;
    std::vector<Gamepad> pads_;
    PointerTracker pointers_;
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector2 mouseScroll_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    bool cursorLocked_ = false;
    bool touchSupported_ = false;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
