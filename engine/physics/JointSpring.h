#pragma once

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// A spring with a damper, pulling towards a rest position.
struct JointSpring {
    /// Force per metre away from the rest position (N/m).
    float spring = 35000;
    /// Force per metre per second of motion (N·s/m).
    float damper = 4500;
    /// The rest position along the travel: 0 at one end, 1 at the other.
    float targetPosition = 0.5f;

    static void Reflect(reflect::RecordBuilder<JointSpring>& record);
};

}  // namespace eng
