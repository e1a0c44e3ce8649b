#pragma once

namespace eng {
class World;
}

namespace eng::detail {

/// Receives each SDL event the platform loop polls; `event` points at an SDL_Event.
void DeliverSdlEvent(World& world, const void* event);

}  // namespace eng::detail
