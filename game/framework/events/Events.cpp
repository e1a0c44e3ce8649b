#include "game/framework/events/Events.h"

namespace Zorvik {
namespace {

bool g_created = false;

}  // namespace

Events::Registry& Events::Registry::Instance() {
    // Never destroyed, so that static objects may still unsubscribe while the process exits.
    static Registry* const registry = [] {
        auto* created = new Registry();
        g_created = true;
        return created;
    }();
    return *registry;
}

bool Events::IsCreated() {
    return g_created;
}

std::span<IEvent* const> Events::All() {
    return Registry::Instance().all;
}

std::size_t Events::DropSubscribersOf(std::span<const eng::ObjectHandle> objects, std::string_view reason) {
    std::size_t dropped = 0;
    for (IEvent* event : All()) dropped += event->DropSubscribersOf(objects, reason);
    return dropped;
}

}  // namespace Zorvik
