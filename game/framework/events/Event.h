#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/events/Callback.h"
#include "game/framework/events/IEvent.h"

namespace Zorvik {

/// A named, synchronous event whose subscribers take `Args...`. Main thread only.
///
/// Subscribers are kept in subscription order, duplicates included, and a raise invokes them from the
/// most recently subscribed to the first. The event holds its subscribers' targets without owning them;
/// each subscriber removes its callback before its target dies. One whose target engine object was
/// destroyed regardless is skipped and removed by the next raise that reaches it, with a warning. An
/// object merely switched off keeps its subscriptions and goes on receiving the event (pooled copies
/// lose theirs when parked; see Pool::PoolsManager).
template <typename... Args>
class Event final : public IEvent {
public:
    using Subscriber = Callback<Args...>;
    static_assert(std::is_trivially_copyable_v<Subscriber>, "a subscriber is a plain value");

    explicit Event(std::string name) : IEvent(std::move(name)) {}

    /// Appends `subscriber`. A callback already present is logged as a duplicate and appended again,
    /// so it then runs once per copy. One whose target was already destroyed is refused with a warning.
    Event& operator+=(const Subscriber& subscriber) {
        if (!subscriber.IsLive()) {
            WarnDropped(subscriber.targetType(), "whose object was destroyed before it subscribed");
            return *this;
        }
        DoubleSubscriptionCheck(subscriber);
        subscribers_.push_back(subscriber);
        return *this;
    }

    /// Removes the first callback equal to `subscriber`; does nothing when there is none.
    Event& operator-=(const Subscriber& subscriber) {
        auto found = std::find(subscribers_.begin(), subscribers_.end(), subscriber);
        if (found != subscribers_.end())
            subscribers_.erase(found);
        return *this;
    }

    /// Invokes the subscribers present when the raise starts, last subscribed first. Callbacks added
    /// during the raise are first invoked by the next raise. A subscriber whose target was destroyed
    /// is removed where it stands, which leaves the indices still to visit unchanged. A subscriber's
    /// exception ends the raise and propagates; std::out_of_range propagates when removals during the
    /// raise leave the next index beyond the end of the list.
    void Call(Args... args) {
        const std::uint64_t destroyedAtStart = eng::Object::DestroyedCount();
        const std::size_t count = subscribers_.size();
        for (std::size_t i = count; i-- > 0;) {
            const Subscriber& subscriber = subscribers_.at(i);
            // Handles are resolved only while some object was destroyed since they were last seen live.
            if (liveWhileDestroyed_ != eng::Object::DestroyedCount() && !subscriber.IsLive()) {
                DropDestroyed(i);
                continue;
            }
            // Invoked in place: the call takes the target and function by value before the handler
            // runs, so the handler may subscribe and so reallocate the list it came from.
            subscriber(args...);
        }
        // Without a destruction since it started, every subscriber still listed was seen live by this
        // raise or was live when it subscribed during it.
        if (eng::Object::DestroyedCount() == destroyedAtStart)
            liveWhileDestroyed_ = destroyedAtStart;
    }

    std::size_t DropSubscribersOf(std::span<const eng::ObjectHandle> objects,
                                  std::string_view reason) override {
        std::vector<Subscriber> dropped;
        std::erase_if(subscribers_, [&](const Subscriber& subscriber) {
            const bool listed = std::ranges::find(objects, subscriber.object()) != objects.end();
            if (listed)
                dropped.push_back(subscriber);
            return listed;
        });
        for (const Subscriber& subscriber : dropped) WarnDropped(subscriber.targetType(), reason);
        return dropped.size();
    }

    const std::vector<Subscriber>& subscribers() const { return subscribers_; }

private:
    void DropDestroyed(std::size_t index) {
        const Subscriber subscriber = subscribers_[index];
        subscribers_.erase(subscribers_.begin() + static_cast<std::ptrdiff_t>(index));
        WarnDropped(subscriber.targetType(), "whose object was destroyed without unsubscribing");
    }

    void DoubleSubscriptionCheck(const Subscriber& subscriber) const {
        if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) != subscribers_.end()) {
            ThrowSubscribeException();
        }
    }

    std::vector<Subscriber> subscribers_;
    // The destruction count at which every listed subscriber was last known to be live; none at first.
    std::uint64_t liveWhileDestroyed_ = ~std::uint64_t{0};
};

}  // namespace Zorvik
