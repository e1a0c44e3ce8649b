/*
 * Keeps actions in a multimap keyed by frame and runs them from a feed registered with the input
 * system. The feed captures this object, so the destructor removes it.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"

namespace eng {

// Members initialise in declaration order, so script_ exists before the feed that reads it is
// registered.
ScriptedInput::ScriptedInput(World& world)
    : input_(world.Service<InputSystem>()),
      feedId_(input_.AddFeed([this](std::int64_t frame) { Play(frame); })) {}

ScriptedInput::~ScriptedInput() {
    input_.RemoveFeed(feedId_);
}

void ScriptedInput::At(std::int64_t frame, const InputEvent& event) {
    script_.emplace(frame, [event](InputSystem& input) { input.Post(event); });
}

void ScriptedInput::SetAxis(std::int64_t frame, std::string name, std::optional<float> value) {
    script_.emplace(
        frame, [name = std::move(name), value](InputSystem& input) { input.SetScriptedAxis(name, value); });
}

void ScriptedInput::Play(std::int64_t frame) {
    // Entries of passed frames go too: they can no longer run.
    const auto end = script_.upper_bound(frame);
    // Equal keys keep insertion order in a multimap, so actions for one frame run as they were
    // added.
    for (auto it = script_.lower_bound(frame); it != end; ++it) it->second(input_);
    script_.erase(script_.begin(), end);
}

}  // namespace eng
