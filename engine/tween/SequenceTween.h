#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenBase.h"

namespace eng {

/// A timeline of tweens, intervals and callbacks that plays as one tween. Children are owned by the
/// sequence and read their start values when the playhead first reaches them, so a tween placed
/// after another starts from where the first one left its target.
///
/// Entries are kept in time order (ties in the order they were added). Moving forward, the playhead
/// runs the callbacks it crosses and brings every child it has reached to its point, in entry order;
/// moving backward (Yoyo loops), the same in reverse order. A Restart loop rewinds every child, last
/// first, before the next loop begins; a callback at time 0 runs at the start of every such loop.
/// The sequence's own ease is not used; ease its tweens.
class SequenceTween final : public TweenBase {
public:
    /// Building: allowed only before the sequence starts and while it is not nested itself;
    /// refused with a logged error otherwise, as is a child that is dead, nested or already running.
    void Insert(double time, const std::shared_ptr<TweenBase>& child);
    void InsertCallback(double time, TweenCallback callback);
    void Append(const std::shared_ptr<TweenBase>& child) { Insert(duration_, child); }
    void AppendInterval(double seconds);
    void AppendCallback(TweenCallback callback) { InsertCallback(duration_, std::move(callback)); }
    /// At the time of the last tween or callback added.
    void Join(const std::shared_ptr<TweenBase>& child) { Insert(lastStart_, child); }
    /// Moves everything later by the child's length and puts it first.
    void Prepend(const std::shared_ptr<TweenBase>& child);

    void SetEase(Ease ease) override;
    bool LinkedTargetsAlive() const override;

protected:
    void Startup() override {}
    void Seek(double from, double to, bool fire) override;
    void RewindTargets() override;
    void OnDeactivated(bool withCallbacks) override;
    bool CanLoopIncrementally() const override { return false; }

private:
    struct Entry {
        double start;
        double length;  // 0 for a callback
        std::shared_ptr<TweenBase> tween;
        TweenCallback callback;
    };

    bool CanEdit(const char* operation) const;
    bool Accepts(const std::shared_ptr<TweenBase>& child) const;
    void Add(Entry entry);
    void PassLoop(std::int64_t loop, double from, double to, bool fire);
    /// Moves the playhead within one loop, in the sequence's own (unmirrored) time.
    void Traverse(double from, double to, bool fire);
    void RewindChildren();
    void FastForwardChildren();

    std::vector<Entry> entries_;
    double lastStart_ = 0;
    std::int64_t loop_ = 0;  // the loop the playhead is in
};

}  // namespace eng
