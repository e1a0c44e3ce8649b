#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/object/Object.h"

namespace Zorvik {

/// Common base of every event. An event is identified by its name, which equals the name of the
/// registry field holding it. Events are neither copied nor moved: subscribers refer to them by identity.
class IEvent {
public:
    virtual ~IEvent() = default;
    IEvent(const IEvent&) = delete;
    IEvent& operator=(const IEvent&) = delete;

    const std::string& name() const { return name_; }

    /// Removes every subscriber whose target is one of `objects` (handles of engine objects), with
    /// one warning per subscription naming the target's type, this event and `reason`; returns how
    /// many were removed. During a raise this counts as removals made by a handler.
    virtual std::size_t DropSubscribersOf(std::span<const eng::ObjectHandle> objects,
                                          std::string_view reason) = 0;

protected:
    explicit IEvent(std::string name);

    /// Logs (does not throw) an EventSubscriptionException naming this event; the caller carries on.
    void ThrowSubscribeException() const;

    /// Warns that a subscriber whose target has type `type` was removed without unsubscribing, and why.
    void WarnDropped(const std::type_info& type, std::string_view reason) const;

private:
    const std::string name_;
};

}  // namespace Zorvik
