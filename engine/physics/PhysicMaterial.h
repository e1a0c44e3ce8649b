#pragma once

#include <string>

namespace eng {

namespace reflect {
template <class R>
class RecordBuilder;
}

/// A surface's contact behaviour. Two touching surfaces combine by the geometric mean: equal values
/// stay what they are, and a surface of 0 makes the contact frictionless (or dead) whatever it meets.
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    /// Friction and bounciness are clamped to 0-1 (a NaN reads as the default) and logged.
    PhysicMaterial(std::string name, float friction, float bounciness);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Coulomb friction coefficient, 0 (ice) to 1.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Fraction of the approach speed kept after a bounce, 0 (dead) to 1 (perfectly elastic).
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    static constexpr float kDefaultFriction = 0.6f;

    static void Reflect(reflect::RecordBuilder<PhysicMaterial>& record);

private:
    std::string name_ = "Default";
    float friction_ = kDefaultFriction;
    float bounciness_ = 0;
};

}  // namespace eng
