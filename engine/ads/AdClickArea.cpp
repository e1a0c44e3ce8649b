#include "engine/ads/AdClickArea.h"

#include "engine/core/reflect/EngineType.h"

namespace eng {
namespace {

const EngineType<AdClickArea, Behaviour> kAdClickAreaType("AdClickArea");

}  // namespace

void AdClickArea::OnPointerClick(PointerEventData&) {
    if (!action_)
        return;
    // The action may take the area down with its ad: call a copy.
    const std::function<void()> action = action_;
    action();
}

}  // namespace eng
