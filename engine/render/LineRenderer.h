#pragma once

#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

/// A flat band through world points, turned to face the camera, of one width and colour.
class LineRenderer final : public Behaviour {
public:
    /// World points, in order; fewer than two draw nothing.
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    /// World units across; at least 0.
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width > 0 ? width : 0; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    static void Reflect(TypeBuilder<LineRenderer>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override { SetWidth(width_); }

private:
    std::vector<Vector3> positions_;
    float width_ = 0.1f;
    Color color_ = Color::white;
};

}  // namespace eng
