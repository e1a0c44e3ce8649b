/*
 * Holds callbacks until their due time and runs them from a world system. The system's lambda
 * keeps this object's address, so the destructor removes it, and the world must outlive this
 * object.
 */
#include "engine/ads/detail/AdDeliveries.h"

#include <algorithm>

#include "engine/core/log/Guarded.h"
#include "engine/core/world/World.h"

namespace eng::detail {

AdDeliveries::AdDeliveries(World& world) : world_(world) {
    system_ = world_.AddSystem(FramePhase::AfterUpdate, [this] { Deliver(); });
}

AdDeliveries::~AdDeliveries() {
    world_.RemoveSystem(system_);
}

void AdDeliveries::After(float seconds, std::function<void()> action) {
    // The due time is absolute, and a negative delay counts as 0: After(-2) at time 10 is due at
    // 10.
    const double due = world_.clock().unscaledTimeExact() + std::max(0.0f, seconds);
    pending_.push_back({due, nextOrder_++, std::move(action)});
}

void AdDeliveries::Deliver() {
    const double now = world_.clock().unscaledTimeExact();
    if (std::ranges::none_of(pending_, [now](const Pending& p) { return p.due <= now; }))
        return;
    // Taken out before any runs: what the callbacks queue lands in pending_ for a later frame.
    std::vector<Pending> due, later;
    for (Pending& p : pending_) (p.due <= now ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    // The sort is not stable, so the order number settles ties: two callbacks due at 3.0 with
    // orders 4 and 2 run as 2, then 4.
    std::ranges::sort(due, [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) Guarded(p.action);
}

}  // namespace eng::detail
