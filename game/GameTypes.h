#pragma once

namespace Kelvane {

/// Registers every game type, in definition order (the auto-loader's order), and hooks the game's
/// start-up into the engine. Idempotent. The engine's types register themselves.
void RegisterGameTypes();

}  // namespace Kelvane
