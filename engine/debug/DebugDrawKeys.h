#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"

namespace eng {

class World;

/// Switches a world's debug views from the keyboard (`world.Service<DebugDrawKeys>()`): a press of
/// kPhysicsKey turns PhysicsDebugDraw on or off, kNavigationKey NavDebugDraw, read from the world's
/// input in its AfterUpdate phase. Main thread only.
class DebugDrawKeys {
public:
    static constexpr KeyCode kPhysicsKey = KeyCode::F3;
    static constexpr KeyCode kNavigationKey = KeyCode::F4;

    explicit DebugDrawKeys(World& world);
    ~DebugDrawKeys();
    DebugDrawKeys(const DebugDrawKeys&) = delete;
    DebugDrawKeys& operator=(const DebugDrawKeys&) = delete;

private:
    void Poll();

    World& world_;
    std::uint64_t system_ = 0;
};

}  // namespace eng
