/*
 * Keeps one world's top-level tweens in a vector and steps them once a frame from a system
 * registered with that world. Add appends and the kill calls only end tweens; Update alone erases
 * entries, after its loop. Dead or nested tweens can therefore linger in storage between updates,
 * which is why the queries and bulk operations test IsTopLevel() before they count or change an
 * entry.
 */
#include "engine/tween/TweenScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/world/World.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenLog.h"

namespace eng {

// The system's lambda captures this, so the scheduler must stay at one address until the
// destructor removes the system.
TweenScheduler::TweenScheduler(World& world)
    : world_(world), systemId_(world.AddSystem(FramePhase::Tweens, [this] {
          const Clock& clock = world_.clock();
          Update(clock.deltaTime(), clock.unscaledDeltaTime());
      })) {
    Reserve(settings_.capacity);
}

TweenScheduler::~TweenScheduler() {
    // Unregistered first, so no update can reach the tweens while they are being dropped.
    world_.RemoveSystem(systemId_);
    for (const auto& tween : tweens_) tween->Deactivate(false);
}

void TweenScheduler::Add(std::shared_ptr<TweenBase> tween) {
    tween->ApplyDefaults(settings_);
    tween->SetBornFrame(CurrentFrame());
    // A full vector reallocates on the next push: with room for 250, the 251st entry warns. Dead
    // entries not yet swept take up room too.
    if (tweens_.size() == tweens_.capacity()) {
        TweenLog::Warning("more than " + std::to_string(tweens_.capacity()) +
                          " tweens and sequences at once; growing the storage (see Tweens::SetCapacity)");
    }
    tweens_.push_back(std::move(tween));
}

std::int64_t TweenScheduler::CurrentFrame() const {
    return world_.clock().frameCount();
}

void TweenScheduler::Update(float deltaTime, float unscaledDeltaTime) {
    const std::int64_t frame = CurrentFrame();
    bool dirty = false;
    // Tweens made by callbacks are appended past `count` and wait for the next frame. Entries are
    // reached by index because appending may move the storage; the tweens themselves stay put.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenBase& tween = *tweens_[i];
        if (!tween.IsTopLevel()) {
            dirty = true;
            continue;
        }
        // Tested before the pause check, so a paused tween is also dropped once its bound object
        // is gone.
        if (!tween.LinkedTargetsAlive()) {
            tween.Deactivate(false);
            dirty = true;
            continue;
        }
        if (tween.IsPaused() || tween.bornFrame() == frame)
            continue;
        tween.Advance(tween.updateType() == TweenUpdateType::Scaled ? deltaTime : unscaledDeltaTime);
        // A callback may also kill a tween this loop has already passed; the IsTopLevel() test
        // finds that one next frame at the latest.
        dirty = dirty || !tween.IsActive();
    }
    if (!dirty)
        return;
    // Erasing waits until the loop is over, so indices stay valid while callbacks run.
    const auto end = std::remove_if(tweens_.begin(), tweens_.end(),
                                    [](const std::shared_ptr<TweenBase>& t) { return !t->IsTopLevel(); });
    tweens_.erase(end, tweens_.end());
}

void TweenScheduler::Reserve(std::size_t count) {
    settings_.capacity = count;
    tweens_.reserve(count);
}

void TweenScheduler::SetAllPlaying(bool playing) {
    for (const auto& tween : tweens_) {
        if (!tween->IsTopLevel())
            continue;
        if (playing) {
            tween->Play();
        } else {
            tween->Pause();
        }
    }
}

// Each entry is tested at its turn, so one already killed by an earlier kill's callback is neither
// killed again nor counted.
template <class Match>
int TweenScheduler::KillIf(Match match, bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held by a local: a callback run by the kill may grow the storage.
        TweenBase& tween = *tweens_[i];
        if (!tween.IsTopLevel() || !match(tween))
            continue;
        tween.Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenScheduler::Kill(std::string_view id, bool complete) {
    return KillIf([id](const TweenBase& t) { return t.id() == id; }, complete);
}

int TweenScheduler::KillAll(bool complete) {
    return KillIf([](const TweenBase&) { return true; }, complete);
}

bool TweenScheduler::AnyWithId(std::string_view id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const std::shared_ptr<TweenBase>& t) {
        return t->IsTopLevel() && t->id() == id;
    });
}

int TweenScheduler::CountActive() const {
    return static_cast<int>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenBase>& t) { return t->IsTopLevel(); }));
}

// A tween added this frame counts too unless paused, although it has not advanced yet.
int TweenScheduler::CountPlaying() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<TweenBase>& t) { return t->IsTopLevel() && !t->IsPaused(); }));
}

}  // namespace eng
