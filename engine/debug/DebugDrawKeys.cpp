#include "engine/debug/DebugDrawKeys.h"

#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavDebugDraw.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace eng {

DebugDrawKeys::DebugDrawKeys(World& world) : world_(world) {
    system_ = world_.AddSystem(FramePhase::AfterUpdate, [this] { Poll(); });
}

DebugDrawKeys::~DebugDrawKeys() {
    world_.RemoveSystem(system_);
}

void DebugDrawKeys::Poll() {
    const InputSystem& input = world_.Service<InputSystem>();
    if (input.GetKeyDown(kPhysicsKey)) {
        auto& physics = world_.Service<PhysicsDebugDraw>();
        physics.SetEnabled(!physics.enabled());
    }
    if (input.GetKeyDown(kNavigationKey)) {
        auto& navigation = world_.Service<NavDebugDraw>();
        navigation.SetEnabled(!navigation.enabled());
    }
}

}  // namespace eng
