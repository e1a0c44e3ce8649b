#include "engine/core/sched/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/log/Guarded.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Clock.h"

namespace eng {

void InvokeScheduler::Add(Behaviour& owner, std::string operation, float delay, float repeatRate) {
    entries_.push_back({Ref<Behaviour>(&owner), std::move(operation),
                        clock_->timeExact() + std::max(0.0f, delay), repeatRate, clock_->frameCount(),
                        false});
}

void InvokeScheduler::Cancel(const Behaviour& owner, std::string_view operation) {
    for (Entry& e : entries_) {
        if (e.owner.Get() == &owner && (operation.empty() || e.operation == operation))
            e.cancelled = true;
    }
}

bool InvokeScheduler::IsInvoking(const Behaviour& owner, std::string_view operation) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner.Get() == &owner && (operation.empty() || e.operation == operation);
    });
}

void InvokeScheduler::Run() {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].cancelled)
            continue;
        Behaviour* owner = entries_[i].owner.Get();
        if (!owner) {
            entries_[i].cancelled = true;
            continue;
        }
        if (clock_->frameCount() <= entries_[i].frame || clock_->timeExact() < entries_[i].time)
            continue;
        if (entries_[i].repeatRate > 0) {
            entries_[i].time += entries_[i].repeatRate;
        } else {
            entries_[i].cancelled = true;
        }
        // The call may schedule more invokes and reallocate the list, so nothing of it is held across.
        std::string operation = entries_[i].operation;
        bool known = true;
        Guarded([&] { known = TypeRegistry::Invoke(*owner, operation); });
        if (!known)
            entries_[i].cancelled = true;
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
        entries_.end());
}

}  // namespace eng
