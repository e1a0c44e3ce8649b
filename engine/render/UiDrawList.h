#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math/Rect.h"

namespace eng {

class Texture;
class World;

/// One corner of an interface triangle: screen pixels from the bottom left, the texture coordinate
/// (0..1; v 0 at the image's top row, 1 at its bottom) and a straight-alpha RGBA colour, 8 bits a
/// channel.
struct UiVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::uint32_t rgba = 0xffffffffu;  // r in the lowest byte
};

/// Triangles drawn with one texture inside one clip rectangle.
struct UiBatch {
    /// The image, or null for the coverage atlas (text glyphs and its white texel for plain shapes).
    const Texture* texture = nullptr;
    /// Drawn only inside `clip` (screen pixels) when `clipped`.
    bool clipped = false;
    Rect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// A frame's interface, as the renderer draws it over the 3D view: triangles in screen pixels in
/// drawing order, batched by texture and clip rectangle. A world service. The interface module sets
/// its source, which the renderer asks for the frame's triangles at its size; a run without a
/// renderer never builds any. The textures and the atlas must stay alive until the frame is drawn.
class UiDrawList {
public:
    explicit UiDrawList(World&) {}

    using Source = std::function<void(UiDrawList& list, int width, int height)>;
    void SetSource(Source source) { source_ = std::move(source); }
    /// Empties the list and lets the source fill it for a surface of `width` x `height` pixels.
    void Build(int width, int height);

    /// The coverage atlas for batches without a texture: one byte a texel, rows from the top; the
    /// renderer uploads it again whenever `version` changes.
    struct Atlas {
        int width = 0;
        int height = 0;
        const std::uint8_t* coverage = nullptr;
        std::uint64_t version = 0;
    };
    void SetAtlas(const Atlas& atlas) { atlas_ = atlas; }
    const Atlas& atlas() const { return atlas_; }

    /// Appends triangles (`indices` index into `vertices`), extending the last batch when texture and
    /// clip match it. `clip` null draws unclipped.
    void Add(const Texture* texture, const Rect* clip, const UiVertex* vertices, std::uint32_t vertexCount,
             const std::uint32_t* indices, std::uint32_t indexCount);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    void Clear();

private:
    Source source_;
    Atlas atlas_;
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
};

}  // namespace eng
