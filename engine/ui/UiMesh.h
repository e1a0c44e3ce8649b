#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace eng {

class Texture;

/// A colour as four bytes, r in the lowest (clamped to [0, 1] first).
inline std::uint32_t PackColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

/// What one graphic draws, in its element's local space: triangles with texture coordinates (v from the
/// top of the image) and colours, all with one texture (null: the glyph atlas).
class UiMesh {
public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        std::uint32_t rgba;
    };

    const Texture* texture = nullptr;

    void Clear() {
        texture = nullptr;
        vertices_.clear();
        indices_.clear();
    }
    std::uint32_t AddVertex(Vector2 position, Vector2 uv, std::uint32_t rgba) {
        vertices_.push_back({position, uv, rgba});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.insert(indices_.end(), {a, b, c});
    }
    /// A rectangle; `uv` gives the texture coordinates of its bottom-left (x, y) and top-right corners.
    void AddQuad(const Rect& area, const Rect& uv, std::uint32_t rgba) {
        const std::uint32_t first = AddVertex(area.min(), {uv.xMin(), uv.yMin()}, rgba);
        AddVertex({area.xMin(), area.yMax()}, {uv.xMin(), uv.yMax()}, rgba);
        AddVertex(area.max(), {uv.xMax(), uv.yMax()}, rgba);
        AddVertex({area.xMax(), area.yMin()}, {uv.xMax(), uv.yMin()}, rgba);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first, first + 2, first + 3);
    }

    /// Appends another mesh's triangles (the texture stays this one's).
    void Append(const UiMesh& other) {
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
        for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
    }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    std::vector<Vertex>& vertices() { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace eng
