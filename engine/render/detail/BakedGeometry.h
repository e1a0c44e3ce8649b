#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace eng::detail {

/// Triangles already in world space, on the GPU: a vertex buffer written once, and an index buffer
/// rewritten with the triangles picked for each draw. Needs a current context.
class BakedGeometry {
public:
    /// One vertex attribute: its location and float count, in the order they lie in a vertex.
    struct Attribute {
        unsigned location;
        int floats;
    };

    BakedGeometry(const std::vector<float>& vertices, std::initializer_list<Attribute> layout,
                  std::vector<std::uint32_t> indices);
    ~BakedGeometry();
    BakedGeometry(const BakedGeometry&) = delete;
    BakedGeometry& operator=(const BakedGeometry&) = delete;

    /// Adds `count` indices from `first` in the baked index list to the next draw.
    void Pick(std::uint32_t first, std::uint32_t count);
    bool HasPicked() const { return !picked_.empty(); }
    /// Draws what was picked since the last draw in one call.
    void Draw();

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> picked_;
};

}  // namespace eng::detail
