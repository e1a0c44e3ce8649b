#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math/Vector2.h"

namespace eng {

/// Blends the clips of one state by one or two float parameters.
class BlendTree {
public:
    enum class Type : std::uint8_t {
        Simple1D,             // by one parameter between the children's thresholds
        SimpleDirectional2D,  // by direction and magnitude; children at distinct directions, one may be at
                              // the centre
        Freeform2D,           // by gradient band interpolation over any arrangement of positions
    };
    struct Child {
        int clip = -1;  // index into the controller's clips
        float threshold = 0;
        Vector2 position;
    };
    static constexpr std::size_t kMaxChildren = 16;

    BlendTree() = default;
    /// 1D children must be sorted by threshold; at most kMaxChildren children.
    BlendTree(Type type, int parameterX, int parameterY, std::vector<Child> children);

    Type type() const { return type_; }
    /// Indices into the controller's parameters; `parameterY` is -1 for 1D trees.
    int parameterX() const { return parameterX_; }
    int parameterY() const { return parameterY_; }
    const std::vector<Child>& children() const { return children_; }

    /// The children's weights (summing to 1 when there are children) at the point (x, y); `out`
    /// holds at least children().size() values.
    void Weights(Vector2 point, std::span<float> out) const;

private:
    void Weights1D(float x, std::span<float> out) const;
    void WeightsDirectional(Vector2 point, std::span<float> out) const;
    void WeightsFreeform(Vector2 point, std::span<float> out) const;

    Type type_ = Type::Simple1D;
    int parameterX_ = -1;
    int parameterY_ = -1;
    std::vector<Child> children_;
};

}  // namespace eng
