#pragma once

#include "engine/core/sched/Routine.h"
#include "game/framework/core/Base.h"

namespace eng {
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Zorvik::UI {

/// A panel of the interface (a HUD element or a menu screen), visible exactly while its own object
/// is on. Showing finishes `showTime` and hiding `hideTime` real seconds after it starts, so both
/// complete while the game is paused at time scale 0; a pending finish is cancelled by the next
/// Show, InstantShow, Hide or InstantHide that acts. Its CanvasManager calls Subscribe once when it
/// is created and Unsubscribe once when it ends; a panel adds its event handlers in the first and
/// removes exactly those in the second, and keeps receiving events while hidden.
class CanvasElement : public Core::Base {
public:
    float showTime = 0;
    float hideTime = 0;

    virtual void Subscribe() {}
    virtual void Unsubscribe() {}

    static void Reflect(eng::TypeBuilder<CanvasElement>& type);

protected:
    CanvasElement() = default;

    virtual void OnStartShowing() {}
    virtual void OnFinishShowing() {}
    virtual void OnStartHiding() {}
    virtual void OnFinishHiding() {}

    /// Switches the object on and starts showing, also when already visible (both hooks run again).
    void Show();
    /// Show with OnFinishShowing at once.
    void InstantShow();
    /// Starts hiding; the object goes off once OnFinishHiding has run. Ignored while off.
    void Hide();
    /// Hide finished at once. Ignored while off.
    void InstantHide();

private:
    void StopShowTimer();
    void StopHideTimer();

    eng::RoutineHandle showTimer;
    eng::RoutineHandle hideTimer;
};

}  // namespace Zorvik::UI
