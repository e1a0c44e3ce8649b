#pragma once

#include <functional>

#include "engine/core/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/core/Base.h"

namespace eng {
class Image;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Zorvik::UI {

/// A button of the framework. Its own image is the hit area: the button reacts to pointers exactly
/// while that image accepts hits (SetIsInteractable). `target` is the picture that the press and
/// appearance animations change; it never takes hits itself unless it is the button's own image.
/// A press runs AnimatePress, its release AnimateUnpress, a click `onClick`. During an appearance
/// animation the button takes no hits until the animation's end.
class BaseButton : public Core::Base,
                   public eng::PointerClickHandler,
                   public eng::PointerDownHandler,
                   public eng::PointerUpHandler {
public:
    eng::Ref<eng::Image> target;
    eng::ActionList<> onClick;

    void OnPointerClick(eng::PointerEventData& eventData) override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    /// After `delay` seconds, fades `target` in from alpha 0 over `showTime` (sine-in).
    virtual void AnimateFadeShow(float delay, float showTime);
    /// After `delay` seconds, scales `target` up from 0 to 1 over `showTime` (back-out: it overshoots
    /// and settles).
    virtual void AnimateScaleShow(float delay, float showTime);
    virtual void AnimatePress() = 0;
    virtual void AnimateUnpress() = 0;

    /// Whether the button's own image accepts pointer hits; false without one.
    bool IsInteractable();
    void SetIsInteractable(bool interactable);

    static void Reflect(eng::TypeBuilder<BaseButton>& type);

protected:
    BaseButton() = default;

    void Awake() override;
    /// `target`, or null after one warning per button when none is set.
    eng::Image* Target();

private:
    void ShowAnimationUtil(const std::function<void()>& preAction, eng::Tween tween, float delay);
    /// The button's own image, looked up again while missing (the button may be used before its
    /// creation hook ran); null after one warning when the object has none.
    eng::Image* OwnImage();

    eng::Ref<eng::Image> image;
    bool reportedNoImage_ = false;
    bool reportedNoTarget_ = false;
};

}  // namespace Zorvik::UI
