#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {
class World;
}

namespace eng::detail {

/// A network's pending callbacks, each due at a time of the world's real clock. They run on the
/// main thread in the AfterUpdate phase of the first frame at or after their time, in time order
/// (ties in the order they were queued); one queued while the queue runs waits for the next frame.
/// A callback that throws is logged and the others still run.
class AdDeliveries {
public:
    explicit AdDeliveries(World& world);
    ~AdDeliveries();
    AdDeliveries(const AdDeliveries&) = delete;
    AdDeliveries& operator=(const AdDeliveries&) = delete;

    /// Runs `action` once `seconds` of real time have passed (0 or less: at the next delivery).
    void After(float seconds, std::function<void()> action);

private:
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };

    void Deliver();

    World& world_;
    std::uint64_t system_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace eng::detail
