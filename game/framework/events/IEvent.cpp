/*
 * Stores an event's name and turns subscription problems into log lines that carry it. A warning
 * about a dropped subscriber gets its type name from the reflection registry first and from the
 * C++ runtime otherwise.
 */
#include "game/framework/events/IEvent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/events/EventSubscriptionException.h"

namespace Zorvik {
namespace {

// The reflected name of a registered type, else the demangled C++ name.
std::string ReadableName(const std::type_info& type) {
    if (const eng::TypeInfo* info = eng::TypeRegistry::Find(std::type_index(type)))
        return info->name;
    int status = 0;
    // The demangler allocates its result with malloc, so free has to release it. On failure it
    // yields null, hence the status test before use; the returned string copies the text before
    // the buffer goes.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? demangled.get() : type.name();
}

}  // namespace

IEvent::IEvent(std::string name) : name_(std::move(name)) {}

void IEvent::ThrowSubscribeException() const {
    eng::Log::Exception(EventSubscriptionException("Event duplicate subscription detected: " + name_));
}

void IEvent::WarnDropped(const std::type_info& type, std::string_view reason) const {
    eng::Log::Warning("Event " + name_ + ": dropped a subscriber of type " + ReadableName(type) + " " +
                      std::string(reason));
}

}  // namespace Zorvik
