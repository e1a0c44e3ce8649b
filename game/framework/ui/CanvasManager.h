#pragma once

#include <vector>

#include "engine/core/object/Ref.h"
#include "game/framework/core/Base.h"

namespace Zorvik::UI {

class CanvasElement;

/// Sits on the root of an interface. At creation it gathers every panel on its object and below
/// (inactive ones too, in hierarchy order), wakes each one, lets it subscribe and switches it off, so
/// that every panel starts hidden and subscribed; at its end it unsubscribes them in the same order.
/// The panels belong to the object tree, not to the manager.
class CanvasManager : public Core::Base {
protected:
    void Awake() override;
    void OnDestroy() override;

    std::vector<eng::Ref<CanvasElement>> canvasElements;
};

}  // namespace Zorvik::UI
