#pragma once

#include <stdexcept>

namespace Zorvik {

/// Describes a subscription problem of an event. It is handed to the log, never thrown by the events.
class EventSubscriptionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Zorvik
