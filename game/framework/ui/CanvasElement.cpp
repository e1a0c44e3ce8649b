/*
 * Takes a panel through showing and hiding, with at most one delayed finish pending. The entry
 * points cancel both timers before they run a start hook, so a Hide during a Show drops the show's
 * finish.
 */
#include "game/framework/ui/CanvasElement.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Zorvik::UI {

void CanvasElement::Reflect(eng::TypeBuilder<CanvasElement>& type) {
    type.Field<&CanvasElement::showTime>("showTime").Field<&CanvasElement::hideTime>("hideTime");
}

void CanvasElement::Show() {
    StopShowTimer();
    StopHideTimer();
    Activate();
    OnStartShowing();
    showTimer = DelayAction(
        showTime,
        [this] {
            // Cleared before the hook, so that a hook calling Show or Hide does not try to stop
            // the routine it is running in.
            showTimer = {};
            OnFinishShowing();
        },
        true);
}

void CanvasElement::InstantShow() {
    StopShowTimer();
    StopHideTimer();
    Activate();
    OnStartShowing();
    OnFinishShowing();
}

void CanvasElement::Hide() {
    if (!gameObject().activeSelf())
        return;
    StopShowTimer();
    StopHideTimer();
    OnStartHiding();
    hideTimer = DelayAction(
        hideTime,
        [this] {
            hideTimer = {};
            OnFinishHiding();
            // Switched off last, so that the hook before it still runs on an active object.
            Deactivate();
        },
        true);
}

void CanvasElement::InstantHide() {
    if (!gameObject().activeSelf())
        return;
    StopShowTimer();
    StopHideTimer();
    OnStartHiding();
    OnFinishHiding();
    Deactivate();
}

void CanvasElement::StopShowTimer() {
    if (showTimer) {
        StopRoutine(showTimer);
        showTimer = {};
    }
}

void CanvasElement::StopHideTimer() {
    if (hideTimer) {
        StopRoutine(hideTimer);
        hideTimer = {};
    }
}

}  // namespace Zorvik::UI
