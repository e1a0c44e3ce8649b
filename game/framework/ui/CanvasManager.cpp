#include "game/framework/ui/CanvasManager.h"

#include "engine/core/object/GameObject.h"
#include "game/framework/ui/CanvasElement.h"

namespace Zorvik::UI {

void CanvasManager::Awake() {
    canvasElements.clear();
    for (CanvasElement* element : gameObject().GetComponentsInChildren<CanvasElement>(true))
        canvasElements.emplace_back(element);
    for (const eng::Ref<CanvasElement>& element : canvasElements) {
        // A panel that is on in the scene waits for its creation hooks until the activation running
        // this one reaches it; switched on afresh, it has them now, before it subscribes.
        element->Deactivate();
        element->Activate();
        element->Subscribe();
        element->Deactivate();
    }
}

// A panel destroyed before the manager (on its own, or earlier in the same teardown) is skipped.
void CanvasManager::OnDestroy() {
    for (const eng::Ref<CanvasElement>& element : canvasElements) {
        if (element)
            element->Unsubscribe();
    }
}

}  // namespace Zorvik::UI
