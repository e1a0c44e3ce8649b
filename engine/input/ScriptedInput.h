#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/input/InputEvent.h"

namespace eng {

class InputSystem;
class World;

/// Input played from a script, for tests, bot play and headless runs: the same events a device
/// delivers (keys, mouse buttons, movement and wheel, gamepads, fingers) and values for named axes,
/// each posted at the Input phase of a given frame before that frame's events are applied, so it
/// reads exactly as if a device had sent it just before the frame. A world service
/// (`world.Service<ScriptedInput>()`); frames count from 1, and actions for frames that have passed
/// never run. Main thread only.
class ScriptedInput {
public:
    explicit ScriptedInput(World& world);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    /// Posts `event` in frame `frame`; several for one frame are applied in the order given.
    void At(std::int64_t frame, const InputEvent& event);
    /// Holds the named axis at `value` from frame `frame` on (see InputSystem::SetScriptedAxis);
    /// nullopt gives it back to its devices.
    void SetAxis(std::int64_t frame, std::string name, std::optional<float> value);

private:
    void Play(std::int64_t frame);

    InputSystem& input_;
    std::multimap<std::int64_t, std::function<void(InputSystem&)>> script_;
    std::uint64_t feedId_;
};

}  // namespace eng
