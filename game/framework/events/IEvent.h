#pragma once

#include <string>

namespace Zorvik {

/// Common base of every event. An event is identified by its name, which equals the name of the
/// registry field holding it. Events are neither copied nor moved: subscribers refer to them by identity.
class IEvent {
public:
    virtual ~IEvent() = default;
    IEvent(const IEvent&) = delete;
    IEvent& operator=(const IEvent&) = delete;

    const std::string& name() const { return name_; }

protected:
    explicit IEvent(std::string name);

    /// Logs (does not throw) an EventSubscriptionException naming this event; the caller carries on.
    void ThrowSubscribeException() const;

private:
    const std::string name_;
};

}  // namespace Zorvik
