#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/object/Ref.h"

namespace eng {

class Behaviour;

namespace detail {

/// The behaviours each per-frame hook is dispatched to, and the queue of behaviours waiting for
/// their Start. A behaviour joins only the lists of the hooks its type overrides (known from its
/// type when it was made), so idle hooks cost nothing. Main thread only.
class DispatchLists {
public:
    enum List { UpdateList, LateUpdateList, FixedUpdateList, ListCount };

    /// Adds an enabled behaviour to the lists of its hooks; one already listed stays where it is.
    void Register(Behaviour& behaviour);
    /// Takes a behaviour out of every list; its entries are compacted away before the next pass.
    void Unregister(Behaviour& behaviour);
    /// Behaviours currently dispatched by a list.
    std::size_t Count(List list) const;
    /// Calls the list's hook on every behaviour in it. Behaviours registered during the pass first
    /// run in the next one; ones unregistered during it are skipped.
    void Dispatch(List list);

    void QueueStart(Behaviour& behaviour);
    /// Runs Start of every queued behaviour still enabled in the world, including ones queued
    /// meanwhile. Asked again from a Start, it returns at once: the outer run goes on.
    void FlushStarts();

private:
    void Compact(List list);

    std::array<std::vector<Behaviour*>, ListCount> lists_;
    std::array<bool, ListCount> dirty_{};
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Behaviour>> startBatch_;  // kept to reuse its storage
    bool flushing_ = false;
};

}  // namespace detail
}  // namespace eng
