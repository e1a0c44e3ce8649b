/*
 * Forwards clicks to onClick and plays show animations on a target image. Whether the button can
 * be pressed is not stored separately: it is the raycast flag of the button's own image, which
 * Awake switches on. Both show animations share one routine that blocks presses, hides the target
 * and lets presses through again once the sequence finishes. Without a target they leave the
 * button untouched.
 */
#include "game/framework/ui/BaseButton.h"

#include "engine/core/log/Log.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace Zorvik::UI {

void BaseButton::Reflect(eng::TypeBuilder<BaseButton>& type) {
    type.Field<&BaseButton::target>("target").Field<&BaseButton::onClick>("onClick");
}

void BaseButton::Awake() {
    if (eng::Image* own = OwnImage())
        own->SetRaycastTarget(true);
    // A target that is the button's own image stays the hit area: switching it off would leave a
    // button that can never be pressed.
    if (target && target != image)
        target->SetRaycastTarget(false);
}

eng::Image* BaseButton::OwnImage() {
    // Looked up on first need and kept, so callers work even before Awake has run. While no image
    // is found the search repeats on each call, but the flag limits the warning to one per button.
    if (!image)
        image = GetComponent<eng::Image>();
    if (!image && !reportedNoImage_) {
        reportedNoImage_ = true;
        eng::Log::Warning("BaseButton on \"" + name() + "\" has no Image of its own to be pressed on");
    }
    return image.Get();
}

eng::Image* BaseButton::Target() {
    if (!target && !reportedNoTarget_) {
        reportedNoTarget_ = true;
        eng::Log::Warning("BaseButton on \"" + name() + "\" has no target; its animations do nothing");
    }
    return target.Get();
}

bool BaseButton::IsInteractable() {
    eng::Image* own = OwnImage();
    return own && own->raycastTarget();
}

void BaseButton::SetIsInteractable(bool interactable) {
    if (eng::Image* own = OwnImage())
        own->SetRaycastTarget(interactable);
}

void BaseButton::OnPointerClick(eng::PointerEventData&) {
    onClick.Invoke();
}

void BaseButton::OnPointerDown(eng::PointerEventData&) {
    AnimatePress();
}

void BaseButton::OnPointerUp(eng::PointerEventData&) {
    AnimateUnpress();
}

void BaseButton::AnimateFadeShow(float delay, float showTime) {
    eng::Image* picture = Target();
    if (!picture)
        return;
    // The lambda may hold a plain pointer because ShowAnimationUtil calls it before returning and
    // does not keep it.
    ShowAnimationUtil(
        [picture] {
            eng::Color c = picture->color();
            c.a = 0;
            picture->SetColor(c);
        },
        FadeOf(*picture, 1, showTime).SetEase(eng::Ease::InSine), delay);
}

void BaseButton::AnimateScaleShow(float delay, float showTime) {
    eng::Image* picture = Target();
    if (!picture)
        return;
    ShowAnimationUtil(
        [picture] { picture->transform().SetLocalScale(eng::Vector3::zero); },
        eng::TweenShortcuts::Scale(picture->transform(), 1, showTime).SetEase(eng::Ease::OutBack), delay);
}

void BaseButton::ShowAnimationUtil(const std::function<void()>& preAction, eng::Tween tween, float delay) {
    KillSequences(false);
    // Set after the kill, so presses are blocked whatever ending the old sequences did to the
    // flag.
    SetIsInteractable(false);
    // Runs at once rather than after the delay, so the target stays hidden while waiting: with
    // delay 0.5 and showTime 0.3 it starts to appear at 0.5 and the button accepts presses from
    // 0.8.
    preAction();
    // The button is held weakly: destroyed on its own, it leaves the sequence running on its object.
    Sequence({Delay(delay), tween, OnFinish([self = eng::Ref<BaseButton>(this)] {
                  if (self)
                      self->SetIsInteractable(true);
              })});
}

}  // namespace Zorvik::UI
