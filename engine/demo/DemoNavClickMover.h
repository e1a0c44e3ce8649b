#pragma once

#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Sends the NavMeshAgent on its object where the left mouse button clicks, for demonstrations:
/// the ray from the main camera through the pointer finds the first collider (Physics.Raycast up
/// to `maxDistance`), and the agent is given that point as its destination.
class DemoNavClickMover final : public Behaviour {
public:
    static void Reflect(TypeBuilder<DemoNavClickMover>& type);

protected:
    void Update() override;

private:
    float maxDistance_ = 500;
};

}  // namespace eng
