#include "engine/render/UiDrawList.h"

namespace eng {

void UiDrawList::Build(int width, int height) {
    Clear();
    if (source_)
        source_(*this, width, height);
}

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiDrawList::Add(const Texture* texture, const Rect* clip, const UiVertex* vertices,
                     std::uint32_t vertexCount, const std::uint32_t* indices, std::uint32_t indexCount) {
    if (indexCount == 0)
        return;
    const bool clipped = clip != nullptr;
    const Rect area = clipped ? *clip : Rect();
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped ||
        (clipped && !(batches_.back().clip == area))) {
        batches_.push_back({texture, clipped, area, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (std::uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    batches_.back().indexCount += indexCount;
}

}  // namespace eng
