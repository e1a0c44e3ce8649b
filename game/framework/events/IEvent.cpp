#include "game/framework/events/IEvent.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/framework/events/EventSubscriptionException.h"

namespace Zorvik {

IEvent::IEvent(std::string name) : name_(std::move(name)) {}

void IEvent::ThrowSubscribeException() const {
    eng::Log::Exception(EventSubscriptionException("Event duplicate subscription detected: " + name_));
}

}  // namespace Zorvik
