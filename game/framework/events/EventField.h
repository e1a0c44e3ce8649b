#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zorvik {

/// A stateless handle on one event of a lazily created registry: `Registry::Instance()` creates the
/// registry on first use, and `Member` selects the event in it. Being constant-initialised, a handle
/// can be used at any time, also during static initialisation, and using it creates the registry.
template <typename Registry, auto Member>
class EventField {
public:
    using EventType = std::remove_reference_t<decltype(std::declval<Registry&>().*Member)>;
    using Subscriber = typename EventType::Subscriber;

    operator EventType&() const { return Resolve(); }

    EventType& operator+=(const Subscriber& subscriber) const { return Resolve() += subscriber; }
    EventType& operator-=(const Subscriber& subscriber) const { return Resolve() -= subscriber; }

    template <typename... Args>
    void Call(Args&&... args) const {
        Resolve().Call(std::forward<Args>(args)...);
    }

    const std::string& name() const { return Resolve().name(); }
    const std::vector<Subscriber>& subscribers() const { return Resolve().subscribers(); }

private:
    EventType& Resolve() const { return Registry::Instance().*Member; }
};

}  // namespace Zorvik
