/*
 * Keeps a sorted list of child tweens and callbacks and plays it as a single tween. Building calls
 * check their input, nest the child and store it with its start and length. During playback Seek
 * splits a move into loops, PassLoop mirrors odd Yoyo loops, and Traverse brings the children to
 * the playhead and runs the callbacks crossed. Since a callback may kill the sequence, active_ is
 * tested again after every step that can run one.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/TweenLog.h"

namespace eng {

void SequenceTween::Insert(double time, const std::shared_ptr<TweenBase>& child) {
    if (!CanEdit("Insert") || !Accepts(child))
        return;
    // Written as a negated comparison so that NaN is refused along with negative times.
    if (!(time >= 0)) {
        TweenLog::Error("a sequence position must not be negative; tween not added");
        return;
    }
    // Nesting comes first because it cuts an endless child down to one loop; its length read
    // before that would be infinite.
    child->NestIn(*this);
    Add({time, child->FullDuration(), child, {}});
}

void SequenceTween::InsertCallback(double time, TweenCallback callback) {
    if (!CanEdit("InsertCallback"))
        return;
    if (!callback || !(time >= 0)) {
        TweenLog::Error(
            "a sequence callback needs a function and a position that is not negative; not added");
        return;
    }
    Add({time, 0, nullptr, std::move(callback)});
}

void SequenceTween::AppendInterval(double seconds) {
    if (!CanEdit("AppendInterval"))
        return;
    if (!(seconds >= 0)) {
        TweenLog::Error("an interval must not be negative; not added");
        return;
    }
    // An interval adds no entry, it only moves the end. After a 2 s tween at 0 and a 1 s interval,
    // Append places at 3 while Join still places at 0.
    duration_ += seconds;
}

void SequenceTween::Prepend(const std::shared_ptr<TweenBase>& child) {
    if (!CanEdit("Prepend") || !Accepts(child))
        return;
    child->NestIn(*this);
    const double length = child->FullDuration();
    // Shifting every start by the same amount keeps the list sorted, and the new child goes in
    // front even of entries that tie with it at 0.
    for (Entry& e : entries_) e.start += length;
    entries_.insert(entries_.begin(), Entry{0, length, child, {}});
    duration_ += length;
    lastStart_ = 0;
}

void SequenceTween::SetEase(Ease) {
    TweenLog::Warning("a sequence has no ease of its own; ease its tweens");
}

bool SequenceTween::LinkedTargetsAlive() const {
    if (!TweenBase::LinkedTargetsAlive())
        return false;
    return std::all_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return !e.tween || e.tween->LinkedTargetsAlive(); });
}

bool SequenceTween::CanEdit(const char* operation) const {
    if (active_ && !owner_ && !IsReached())
        return true;
    TweenLog::Error(std::string(operation) +
                    ": a sequence cannot change once it has started, been nested or died");
    return false;
}

bool SequenceTween::Accepts(const std::shared_ptr<TweenBase>& child) const {
    // A fresh sequence would pass the IsFresh test below, and nesting it in itself would make it
    // own itself and loop forever in IsPlaying.
    if (child.get() == this) {
        TweenLog::Error("a sequence cannot contain itself");
        return false;
    }
    if (!child || !child->IsFresh()) {
        TweenLog::Error(
            "only a live tween that has not started and is in no sequence can be added to a sequence");
        return false;
    }
    return true;
}

void SequenceTween::Add(Entry entry) {
    // upper_bound lands after entries with an equal start, which keeps ties in the order they were
    // added.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                                     [](double start, const Entry& e) { return start < e.start; });
    duration_ = std::max(duration_, entry.start + entry.length);
    lastStart_ = entry.start;
    entries_.insert(at, std::move(entry));
}

// The playhead's loop is remembered in loop_ rather than derived from the time, because a loop
// boundary belongs to the earlier loop going forward and to the later one going backward. With d =
// 2, moving from 1.5 to 4.5 in Restart mode plays loop 0 from 1.5 to 2, rewinds, plays loop 1 in
// full, rewinds, and plays loop 2 up to 0.5.
void SequenceTween::Seek(double from, double to, bool fire) {
    const double d = duration_;
    if (d <= 0) {
        Traverse(from, to, fire);
        return;
    }
    const int loops = EffectiveLoops();
    const std::int64_t last = loops < 0 ? std::numeric_limits<std::int64_t>::max() : loops - 1;
    if (from == kBeforeStart || to >= from) {
        // Forward, loop k covers (k * d, (k + 1) * d]: the end of a loop belongs to it.
        const std::int64_t target =
            to <= 0 ? 0 : std::min(static_cast<std::int64_t>(std::ceil(to / d)) - 1, last);
        double a = from == kBeforeStart ? kBeforeStart : from - static_cast<double>(loop_) * d;
        while (loop_ < target) {
            PassLoop(loop_, a, d, fire);
            if (!active_)
                return;
            ++loop_;
            // Yoyo turns around where it stands, so starting at 0 keeps a callback on the turning
            // point from running twice. Restart begins before the start, so callbacks at 0 run
            // again.
            if (loopType_ == LoopType::Yoyo) {
                a = 0;
            } else {
                RewindChildren();
                a = kBeforeStart;
            }
        }
        PassLoop(loop_, a, to - static_cast<double>(loop_) * d, fire);
    } else {
        // Backward, loop k covers [k * d, (k + 1) * d).
        const std::int64_t target = std::min(static_cast<std::int64_t>(std::floor(to / d)), last);
        double a = from - static_cast<double>(loop_) * d;
        while (loop_ > target) {
            PassLoop(loop_, a, 0, fire);
            if (!active_)
                return;
            --loop_;
            if (loopType_ == LoopType::Yoyo) {
                a = d;
            } else {
                // Entering an earlier Restart loop from its end needs the children at their end
                // values first, from which they then run backward.
                FastForwardChildren();
                a = kAfterEnd;
            }
        }
        PassLoop(loop_, a, to - static_cast<double>(loop_) * d, fire);
    }
}

// Mirrors odd Yoyo loops: with a duration of 4, a move from 0 to 1 becomes one from 4 to 3, which
// Traverse plays backward.
void SequenceTween::PassLoop(std::int64_t loop, double from, double to, bool fire) {
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
        from = from == kBeforeStart ? kAfterEnd : (from == kAfterEnd ? kBeforeStart : duration_ - from);
        to = duration_ - to;
    }
    Traverse(from, to, fire);
}

void SequenceTween::Traverse(double from, double to, bool fire) {
    // Deciding what the playhead reaches, both ends move by the tolerance in the direction of travel,
    // so an entry a hair ahead is reached now and never a second time. Children are still put at the
    // playhead itself, snapped to their ends within the tolerance.
    const auto childTime = [to](const Entry& e) {
        // For a child of length 2 starting at 1, a playhead at 2.999995 gives 1.999995, which
        // snaps to 2. A playhead before the child's start gives 0.
        const double local = std::max(to - e.start, 0.0);
        return local >= e.length - kTimeTolerance ? e.length : local;
    };
    if (to >= from) {
        const double reachFrom = from + kTimeTolerance;
        const double reachTo = to + kTimeTolerance;
        for (Entry& e : entries_) {
            if (e.start > reachTo)
                break;
            if (e.tween) {
                // Children that already finished are visited too, but GoTo returns at once when
                // the position is unchanged, so nothing is repeated.
                e.tween->GoTo(childTime(e), fire);
            } else if (fire && e.start > reachFrom) {
                // Entries never change once the sequence runs, so the callback is called in place.
                e.callback();
            }
            if (!active_)
                return;
        }
        return;
    }
    // Going from 3 back to 1 runs a callback at 1 but not one at 3, which the forward move to 3
    // has already run.
    const double reachFrom = from - kTimeTolerance;
    const double reachTo = to - kTimeTolerance;
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.start >= reachFrom)
            continue;
        if (e.tween) {
            // A child the playhead never reached has read no start values, so there is nothing to
            // take back.
            if (e.tween->IsReached())
                e.tween->GoTo(childTime(e), fire);
        } else if (fire && e.start >= reachTo) {
            e.callback();
        }
        if (!active_)
            return;
    }
}

void SequenceTween::RewindTargets() {
    RewindChildren();
    loop_ = 0;
}

void SequenceTween::RewindChildren() {
    // Last first matters when children share a target: the earliest child writes its start value
    // last, and that value stays.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
        if (e->tween)
            e->tween->Rewind();
    }
}

void SequenceTween::FastForwardChildren() {
    // Entry order lets the latest child on a shared target set the final value. No callbacks run.
    for (Entry& e : entries_) {
        if (e.tween)
            e.tween->GoTo(e.length, false);
    }
}

void SequenceTween::OnDeactivated(bool withCallbacks) {
    for (Entry& e : entries_) {
        if (e.tween)
            e.tween->Deactivate(withCallbacks);
    }
}

}  // namespace eng
