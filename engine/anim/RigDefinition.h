#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace eng {

/// A skeleton as data: named bones with their rest pose relative to the parent, and the primitive
/// limb each bone carries for drawing. Parents come before their children.
class RigDefinition {
public:
    enum class LimbShape : std::uint8_t { None, Box, Capsule, Sphere };
    /// A primitive that starts at the bone's origin and runs `length` metres along the bone's
    /// local `axis`; `radius` is its half thickness.
    struct Limb {
        LimbShape shape = LimbShape::None;
        float length = 0;
        float radius = 0;
        Vector3 axis{0, -1, 0};
    };
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone, or -1 for the rig's root bone
        Vector3 position;
        Quaternion rotation = Quaternion::identity;
        Limb limb;
    };

    RigDefinition() = default;
    explicit RigDefinition(std::vector<Bone> bones) : bones_(std::move(bones)) {}

    const std::vector<Bone>& bones() const { return bones_; }
    /// The bone's index, or -1.
    int Find(std::string_view name) const;

private:
    std::vector<Bone> bones_;
};

}  // namespace eng
