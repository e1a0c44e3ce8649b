#include "engine/core/world/detail/DispatchLists.h"

#include <algorithm>

#include "engine/core/log/Guarded.h"
#include "engine/core/object/Behaviour.h"

namespace eng::detail {

void DispatchLists::Register(Behaviour& b) {
    for (int l = 0; l < ListCount; ++l) {
        if (b.slots_[l] >= 0 || !(b.hooks_ & (1u << l)))
            continue;
        b.slots_[l] = static_cast<std::int32_t>(lists_[l].size());
        lists_[l].push_back(&b);
    }
}

void DispatchLists::Unregister(Behaviour& b) {
    for (int l = 0; l < ListCount; ++l) {
        std::int32_t& slot = b.slots_[l];
        if (slot < 0)
            continue;
        lists_[l][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        dirty_[l] = true;
    }
}

std::size_t DispatchLists::Count(List list) const {
    return static_cast<std::size_t>(
        std::count_if(lists_[list].begin(), lists_[list].end(), [](Behaviour* b) { return b; }));
}

void DispatchLists::Compact(List list) {
    auto& entries = lists_[list];
    std::size_t out = 0;
    for (Behaviour* b : entries) {
        if (!b)
            continue;
        b->slots_[list] = static_cast<std::int32_t>(out);
        entries[out++] = b;
    }
    entries.resize(out);
    dirty_[list] = false;
}

void DispatchLists::Dispatch(List list) {
    if (dirty_[list])
        Compact(list);
    auto& entries = lists_[list];
    // Behaviours enabled during the loop are appended past `n` and first run next time.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = entries[i];
        if (!b)
            continue;
        Guarded([b, list] {
            switch (list) {
                case UpdateList:
                    b->Update();
                    break;
                case LateUpdateList:
                    b->LateUpdate();
                    break;
                case FixedUpdateList:
                    b->FixedUpdate();
                    break;
                case ListCount:
                    break;
            }
        });
    }
}

void DispatchLists::QueueStart(Behaviour& b) {
    if (b.startQueued_)
        return;
    b.startQueued_ = true;
    pendingStarts_.emplace_back(&b);
}

void DispatchLists::FlushStarts() {
    if (flushing_)
        return;
    flushing_ = true;
    while (!pendingStarts_.empty()) {
        startBatch_.swap(pendingStarts_);
        // By index: a Start may queue more, which land in pendingStarts_ for the next round.
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Behaviour* b = startBatch_[i].Get();
            if (!b)
                continue;
            b->startQueued_ = false;
            // A behaviour switched off before its first frame starts when it is next enabled.
            if (b->started_ || !b->enabledInWorld_)
                continue;
            b->started_ = true;
            Guarded([b] { b->Start(); });
        }
        startBatch_.clear();
    }
    flushing_ = false;
}

}  // namespace eng::detail
