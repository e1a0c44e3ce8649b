#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/render/detail/DrawItem.h"

namespace eng {
struct RenderStats;
}

namespace eng::detail {

class BakedGeometry;
class TextureLayers;

/// The baked draw items (those with a `bakedSlot`), transformed into world space once and kept on
/// the GPU: for the lit pass one vertex buffer per texture size, with colour, tiled uvs and the layer
/// of its texture per vertex (the textures of a size are the layers of one array, so that one call
/// draws them all nearest first), the distant versions of their meshes beside them; for the shadow pass
/// buffers of positions only, with the vertices that share a position merged, one for closed shapes and one
/// for open ones. Drawing them costs one call per buffer however many items are in view, where instancing
/// would cost the driver a pass over its vertex pipeline per instance. Needs a current context.
class StaticBatches {
public:
    StaticBatches();
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    /// Replaces what is baked with this frame's baked items; their `source` meshes must be alive.
    void Bake(const std::vector<DrawItem>& items);
    /// How many times Bake has run: what is baked changes only with it.
    std::uint64_t bakes() const { return bakes_; }
    /// Draws the baked items among the chosen (`chosen` indexes `items`), nearest to `eye` first and
    /// the `distant` ones from their meshes' distant versions, a call per texture size with its array
    /// bound to unit 0 for each part of the way out, and counts them in `stats`.
    void DrawLit(const std::vector<DrawItem>& items, const std::vector<std::uint32_t>& chosen, Vector3 eye,
                 RenderStats& stats);
    /// Draws the positions of the baked items among the chosen, in parts: closed shapes with their
    /// back faces culled (the nearest surface of a closed shape always faces the viewer, so the depth
    /// drawn is the same), open ones with both faces; items narrower than `distantBelow` (world
    /// units) from their meshes' distant versions. Leaves face culling off.
    void DrawPositions(const std::vector<DrawItem>& items, const std::vector<std::uint32_t>& chosen,
                       float distantBelow, RenderStats& stats);

private:
    // Draws are handed to the GPU in parts of about this many indices, so that it starts on the
    // first while the driver still prepares the next (software drivers shade vertices on this thread).
    static constexpr std::uint32_t kLitIndicesPerSubmit = 24000;
    // Vertices of positions only cost less to prepare, so their parts are larger.
    static constexpr std::uint32_t kPositionIndicesPerSubmit = 96000;

    // Where an item's positions lie in the buffer for closed or open shapes.
    struct Outline {
        std::uint32_t first, count;
        bool closed;
    };
    struct Slot {
        std::size_t group;  // into groups_ and layers_
        std::uint32_t litFirst, litCount;
        std::uint32_t distantFirst, distantCount;  // the mesh's distant version, when it has one
        Outline shadow[2];  // of the item's mesh, and of its distant version when it has one
    };

    void DrawPickedLit(RenderStats& stats);
    void DrawPickedPositions(RenderStats& stats);

    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<BakedGeometry>> groups_;
    std::vector<std::unique_ptr<TextureLayers>> layers_;
    std::unique_ptr<BakedGeometry> shapes_[2];  // open, closed
    std::vector<std::uint32_t> order_;
    std::uint64_t bakes_ = 0;
};

}  // namespace eng::detail
