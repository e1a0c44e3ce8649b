#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math/Rect.h"

namespace eng {

class Camera;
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

/// One corner of a world-space interface triangle: a world position, with texture coordinate and
/// colour as in UiVertex.
struct UiWorldVertex {
    float x = 0;
    float y = 0;
    float z = 0;
    float u = 0;
    float v = 0;
    std::uint32_t rgba = 0xffffffffu;
};

/// Triangles drawn with one texture inside one clip rectangle (world-space batches are never clipped).
struct UiBatch {
    /// The image, or null for the coverage atlas (text glyphs and its white texel for plain shapes).
    const Texture* texture = nullptr;
    /// Drawn only inside `clip` (screen pixels) when `clipped`.
    bool clipped = false;
    Rect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// A frame's interface, as the renderer draws it: triangles in screen pixels, drawn over the 3D view,
/// and world-space triangles, drawn in it; each kind in drawing order, batched by texture (and, on the
/// screen, clip rectangle). A world service. The interface module sets its source, which the renderer
/// asks for the frame's triangles at its size before it draws the frame; a run without a renderer
/// never builds any. The textures and the atlas must stay alive until the frame is drawn.
class UiDrawList {
public:
    explicit UiDrawList(World&) {}

    using Source = std::function<void(UiDrawList& list, int width, int height, const Camera* camera)>;
    void SetSource(Source source) { source_ = std::move(source); }
    /// Empties the list and lets the source fill it for a surface of `width` x `height` pixels seen
    /// through `camera` (null when there is no 3D view, which leaves the world-space part empty).
    void Build(int width, int height, const Camera* camera);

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

    /// Appends world-space triangles, drawn after those added before (farthest first is the
    /// source's business), extending the last world batch when its texture matches.
    void AddWorld(const Texture* texture, const UiWorldVertex* vertices, std::uint32_t vertexCount,
                  const std::uint32_t* indices, std::uint32_t indexCount);

    const std::vector<UiVertex>& vertices() const { return screen_.vertices; }
    const std::vector<std::uint32_t>& indices() const { return screen_.indices; }
    const std::vector<UiBatch>& batches() const { return screen_.batches; }
    const std::vector<UiWorldVertex>& worldVertices() const { return world_.vertices; }
    const std::vector<std::uint32_t>& worldIndices() const { return world_.indices; }
    const std::vector<UiBatch>& worldBatches() const { return world_.batches; }
    void Clear();

private:
    /// Triangles of one kind of vertex and their batches.
    template <class Vertex>
    struct Part {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<UiBatch> batches;

        void Clear();
        void Add(const Texture* texture, const Rect* clip, const Vertex* added, std::uint32_t vertexCount,
                 const std::uint32_t* addedIndices, std::uint32_t indexCount);
    };

    Source source_;
    Atlas atlas_;
    Part<UiVertex> screen_;
    Part<UiWorldVertex> world_;
};

}  // namespace eng
