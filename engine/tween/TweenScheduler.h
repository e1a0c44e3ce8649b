#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenSettings.h"

namespace eng {

class TweenBase;
class World;

/// Owns and updates every top-level tween and sequence. Attached to one World at a time as its
/// FramePhase::Tweens system: scaled tweens advance by the frame's deltaTime, unscaled ones by its
/// unscaledDeltaTime. The first tween made while a World exists attaches it to World::Current();
/// when that World shuts down every tween is dropped without callbacks and the settings return to
/// their defaults. The one instance is Tweens::Scheduler(), alive for the whole process. Main thread
/// only.
class TweenScheduler {
public:
    TweenScheduler(const TweenScheduler&) = delete;
    TweenScheduler& operator=(const TweenScheduler&) = delete;

    /// Runs the tweens in `world`'s frames from now on; a previous world's tweens are dropped.
    void Attach(World& world);
    /// Stops running and drops every tween without callbacks.
    void Detach();
    World* world() const { return world_; }

    /// Takes a new top-level tween: applies the default ease and update type and notes the frame,
    /// so that it first advances in the next one.
    void Add(std::shared_ptr<TweenBase> tween);
    /// One frame of the tween phase: drops tweens whose bound objects are gone, advances the playing
    /// ones made before this frame, then removes dead and nested ones from storage. Tweens made
    /// during the update first advance next frame. Allocates nothing once storage is reserved.
    void Update(float deltaTime, float unscaledDeltaTime);

    TweenSettings& settings() { return settings_; }
    /// Reserves room for `count` simultaneous top-level tweens and sequences.
    void Reserve(std::size_t count);

    // Each of these looks only at live top-level tweens and leaves the ones made meanwhile alone.
    void SetAllPlaying(bool playing);
    /// Kills (completing first when asked) every tween whose id is `id`; returns how many.
    int Kill(std::string_view id, bool complete);
    int KillAll(bool complete);
    bool AnyWithId(std::string_view id) const;
    int CountActive() const;
    int CountPlaying() const;

private:
    friend class Tweens;
    TweenScheduler();

    void OnWorldShutdown(World& world);
    std::int64_t CurrentFrame() const;
    template <class Match>
    int KillIf(Match match, bool complete);

    std::vector<std::shared_ptr<TweenBase>> tweens_;
    TweenSettings settings_;
    World* world_ = nullptr;
    std::uint64_t systemId_ = 0;
    World* shutdownHookWorld_ = nullptr;
};

}  // namespace eng
