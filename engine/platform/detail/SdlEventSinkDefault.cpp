#include "engine/input/detail/SdlEventSink.h"

namespace eng::detail {

// Weak so that the input module's definition replaces it when linked in; a build without input
// still runs its loop.
__attribute__((weak)) void DeliverSdlEvent(World& /*world*/, const void* /*event*/) {}

}  // namespace eng::detail
