/*
 * Passes the reflected rate to the engine once, in Awake; a later change of the field alone does
 * nothing.
 */
#include "game/play/DesiredFrameRate.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"

namespace Kelvane {

void DesiredFrameRate::Reflect(eng::TypeBuilder<DesiredFrameRate>& type) {
    type.Field<&DesiredFrameRate::frameRate>("frameRate");
}

void DesiredFrameRate::Awake() {
    eng::Time::SetTargetFrameRate(frameRate);
}

}  // namespace Kelvane
