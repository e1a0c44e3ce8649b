#pragma once

#include <cstdint>

class btCollisionObject;

namespace eng::detail {

class LayerMatrix;
struct BodyProxy;
struct ColliderProxy;

/// What kind of thing one side of a contact is.
enum class Mover : std::uint8_t { Static, Kinematic, Dynamic, Controller };

/// One side of a pair, as the rules see it.
struct PairSide {
    Mover mover = Mover::Static;
    bool trigger = false;
    bool ghost = false;  // a controller that bodies and other controllers pass through
    int layer = 0;
    const BodyProxy* body = nullptr;
};

/// What a touching pair reports.
enum class Report : std::uint8_t { None, Trigger, Collision };

/// The side a collision object stands for.
PairSide SideOf(const btCollisionObject& object);
/// The side a collider stands for (its own trigger flag, its body's motion).
PairSide SideOf(const ColliderProxy& proxy);

/// Whether Bullet should test the pair at all: not two parts of one body, not on layers the matrix
/// keeps apart, and something in it moves on its own or is a trigger that something with a body
/// (or a controller) can enter. Nothing collides with a ghost controller.
bool ShouldCollide(const PairSide& a, const PairSide& b, const LayerMatrix& layers);
/// Whether `other` stops a character controller on `layer` that moves into it: anything the layers
/// let meet but triggers and ghost controllers.
bool BlocksController(int layer, const PairSide& other, const LayerMatrix& layers);
/// Which messages a touching pair of colliders sends.
Report ReportFor(const PairSide& a, const PairSide& b);

}  // namespace eng::detail
