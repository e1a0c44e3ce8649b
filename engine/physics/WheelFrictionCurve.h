#pragma once

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// How much grip a tyre has in one direction: the force it can pass is `stiffness` times the
/// load on the wheel.
struct WheelFrictionCurve {
    float stiffness = 1;

    static void Reflect(reflect::RecordBuilder<WheelFrictionCurve>& record);
};

}  // namespace eng
