#include "engine/render/UiDrawList.h"

namespace eng {

template <class Vertex>
void UiDrawList::Part<Vertex>::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

template <class Vertex>
void UiDrawList::Part<Vertex>::Add(const Texture* texture, const Rect* clip, const Vertex* added,
                                   std::uint32_t vertexCount, const std::uint32_t* addedIndices,
                                   std::uint32_t indexCount) {
    if (indexCount == 0)
        return;
    const bool clipped = clip != nullptr;
    const Rect area = clipped ? *clip : Rect();
    if (batches.empty() || batches.back().texture != texture || batches.back().clipped != clipped ||
        (clipped && !(batches.back().clip == area))) {
        batches.push_back({texture, clipped, area, static_cast<std::uint32_t>(indices.size()), 0});
    }
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), added, added + vertexCount);
    for (std::uint32_t i = 0; i < indexCount; ++i) indices.push_back(base + addedIndices[i]);
    batches.back().indexCount += indexCount;
}

void UiDrawList::Build(int width, int height, const Camera* camera) {
    Clear();
    if (source_)
        source_(*this, width, height, camera);
}

void UiDrawList::Clear() {
    screen_.Clear();
    world_.Clear();
}

void UiDrawList::Add(const Texture* texture, const Rect* clip, const UiVertex* vertices,
                     std::uint32_t vertexCount, const std::uint32_t* indices, std::uint32_t indexCount) {
    screen_.Add(texture, clip, vertices, vertexCount, indices, indexCount);
}

void UiDrawList::AddWorld(const Texture* texture, const UiWorldVertex* vertices, std::uint32_t vertexCount,
                          const std::uint32_t* indices, std::uint32_t indexCount) {
    world_.Add(texture, nullptr, vertices, vertexCount, indices, indexCount);
}

}  // namespace eng
