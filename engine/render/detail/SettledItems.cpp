/*
 * Compares each bakeable item with the look remembered for its owner and tells whether the baked
 * set must be rebuilt. Update starts a new frame number, Follow stamps it on the track of each
 * item it meets, and ForgetUnseen then drops the tracks without it, so that order matters.
 */
#include "engine/render/detail/SettledItems.h"

namespace eng::detail {
namespace {

bool SameLook(const DrawItem& a, const DrawItem& b) {
    return a.meshId == b.meshId && a.texture == b.texture && a.model.m == b.model.m && a.color == b.color &&
           a.uvTransform == b.uvTransform && a.castShadows == b.castShadows;
}

}  // namespace

bool SettledItems::Update(std::vector<DrawItem>& items) {
    ++frame_;
    bool changed = false;
    for (DrawItem& item : items) {
        if (item.bakeable)
            changed |= Follow(item);
    }
    changed |= ForgetUnseen();
    if (!changed)
        return false;
    // Slots are renumbered without gaps and stored in the tracks, where Follow reads them back in
    // later frames.
    int next = 0;
    for (DrawItem& item : items) {
        if (item.bakedSlot < 0)
            continue;
        item.bakedSlot = next++;
        tracks_[item.owner].slot = item.bakedSlot;
    }
    return true;
}

bool SettledItems::Follow(DrawItem& item) {
    auto [found, added] = tracks_.try_emplace(item.owner);
    Track& track = found->second;
    track.seen = frame_;
    if (added) {
        track.look = item;
        track.stillFrames = kSettleFrames;
        item.bakedSlot = 0;  // numbered once the whole set is known
        return true;
    }
    const bool wasBaked = track.slot >= 0;
    if (SameLook(track.look, item)) {
        ++track.stillFrames;
    } else {
        track.look = item;
        track.stillFrames = 0;
        track.slot = -1;
    }
    // A change in frame 100 sets the count to 0; if the look then stays the same, frame 130 brings
    // it to 30 and the item is baked again.
    const bool baked = track.stillFrames >= kSettleFrames;
    item.bakedSlot = baked ? (wasBaked ? track.slot : 0) : -1;
    return baked != wasBaked;
}

bool SettledItems::ForgetUnseen() {
    bool bakedGone = false;
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        // Losing an unbaked item leaves the static batches as they are.
        bakedGone |= it->second.slot >= 0;
        it = tracks_.erase(it);
    }
    return bakedGone;
}

}  // namespace eng::detail
