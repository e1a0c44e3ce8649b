#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenSettings.h"

namespace eng {

class TweenBase;
class World;

/// Owns and updates every top-level tween and sequence of one World (a world service, made on the
/// world's first tween or set-up call), as the world's FramePhase::Tweens system: scaled tweens
/// advance by the frame's deltaTime, unscaled ones by its unscaledDeltaTime. When the world shuts
/// down every tween is dropped without callbacks; a new world starts with default settings.
/// Tweens::Scheduler() is the current world's. Main thread only.
class TweenScheduler {
public:
    explicit TweenScheduler(World& world);
    ~TweenScheduler();
    TweenScheduler(const TweenScheduler&) = delete;
    TweenScheduler& operator=(const TweenScheduler&) = delete;

    World& world() const { return world_; }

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
    std::int64_t CurrentFrame() const;
    template <class Match>
    int KillIf(Match match, bool complete);

    std::vector<std::shared_ptr<TweenBase>> tweens_;
    TweenSettings settings_;
    World& world_;
    std::uint64_t systemId_;
};

}  // namespace eng
