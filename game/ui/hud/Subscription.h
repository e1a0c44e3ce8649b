#pragma once

namespace Kelvane::UI {

/// Adds the subscriber to the event when `subscribe` holds and removes it otherwise, so that a panel
/// lists its subscriptions once and its Unsubscribe removes exactly what its Subscribe added.
template <class Field>
void Subscription(const Field& event, const typename Field::Subscriber& subscriber, bool subscribe) {
    if (subscribe)
        event += subscriber;
    else
        event -= subscriber;
}

}  // namespace Kelvane::UI
