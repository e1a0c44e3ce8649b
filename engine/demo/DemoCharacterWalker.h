#pragma once

#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Walks the CharacterController on its object for demonstrations: W, A, S and D move it along
/// the world's +Z, -X, -Z and +X at `speed`, it falls under the physics gravity while off the
/// ground, and it turns to face where it walks.
class DemoCharacterWalker final : public Behaviour {
public:
    static void Reflect(TypeBuilder<DemoCharacterWalker>& type);

protected:
    void Update() override;

private:
    float speed_ = 4;        // metres per second
    float turnSpeed_ = 540;  // degrees per second
    float fallSpeed_ = 0;    // metres per second, downwards
};

}  // namespace eng
