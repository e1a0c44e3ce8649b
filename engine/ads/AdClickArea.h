#pragma once

#include <functional>

#include "engine/core/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace eng {

/// A part of an ad on the overlay that a click goes to: runs its action on a click. Placed by
/// AdCanvasOverlay; one without an action ignores clicks.
class AdClickArea final : public Behaviour, public PointerClickHandler {
public:
    void SetAction(std::function<void()> action) { action_ = std::move(action); }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    std::function<void()> action_;
};

}  // namespace eng
