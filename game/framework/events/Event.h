#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/events/Callback.h"
#include "game/framework/events/IEvent.h"

namespace Zorvik {

/// A named, synchronous event whose subscribers take `Args...`. Main thread only.
///
/// Subscribers are kept in subscription order, duplicates included, and a raise invokes them from the
/// most recently subscribed to the first. The event holds its subscribers' targets without owning them;
/// each subscriber removes its callback before its target dies.
template <typename... Args>
class Event final : public IEvent {
public:
    using Subscriber = Callback<Args...>;

    explicit Event(std::string name) : IEvent(std::move(name)) {}

    /// Appends `subscriber`. A callback already present is logged as a duplicate and appended again,
    /// so it then runs once per copy.
    Event& operator+=(const Subscriber& subscriber) {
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
    /// during the raise are first invoked by the next raise. A subscriber's exception ends the raise
    /// and propagates; std::out_of_range propagates when removals during the raise leave the next
    /// index beyond the end of the list.
    void Call(Args... args) {
        const std::size_t count = subscribers_.size();
        for (std::size_t i = count; i-- > 0;) {
            // A copy, because the handler may subscribe and so reallocate the list it came from.
            const Subscriber subscriber = subscribers_.at(i);
            subscriber(args...);
        }
    }

    const std::vector<Subscriber>& subscribers() const { return subscribers_; }

private:
    void DoubleSubscriptionCheck(const Subscriber& subscriber) const {
        if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) != subscribers_.end()) {
            ThrowSubscribeException();
        }
    }

    std::vector<Subscriber> subscribers_;
};

}  // namespace Zorvik
