#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/DrawItem.h"

namespace eng::detail {

/// Decides which bakeable draw items are baked into static batches, knowing items by their owner:
/// a new item is baked at once, one that changes (moves, or changes its look) is not, and it is
/// baked again once it has looked the same for kSettleFrames frames, so things that keep moving
/// stay instanced instead of being rebaked every frame.
class SettledItems {
public:
    static constexpr int kSettleFrames = 30;

    /// Sets every item's `bakedSlot` (0, 1, ... in item order among the baked, -1 for the rest).
    /// Returns true when the baked items, or what they look like, differ from the last call's, so
    /// the static batches must be baked again.
    bool Update(std::vector<DrawItem>& items);

private:
    struct Track {
        DrawItem look;
        int stillFrames = 0;
        int slot = -1;
        std::uint64_t seen = 0;
    };

    bool Follow(DrawItem& item);
    bool ForgetUnseen();

    std::unordered_map<const void*, Track> tracks_;
    std::uint64_t frame_ = 0;
};

}  // namespace eng::detail
