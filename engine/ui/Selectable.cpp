/*
 * Keeps the flags that pointer and selection events set, derives one state from them and tints the
 * target graphic to match. Handlers change a flag and call RefreshState, which asks ComputeState
 * for the state and passes its colour to FadeTo; Update then carries out the fade frame by frame.
 * While enabled, a selectable is registered with the event system, whose list FindSelectable
 * searches for navigation.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

const EngineType<Selectable, Behaviour> kSelectableType("Selectable");

void ColorBlock::Reflect(reflect::RecordBuilder<ColorBlock>& record) {
    record.Field<&ColorBlock::normalColor>("normalColor")
        .Field<&ColorBlock::highlightedColor>("highlightedColor")
        .Field<&ColorBlock::pressedColor>("pressedColor")
        .Field<&ColorBlock::selectedColor>("selectedColor")
        .Field<&ColorBlock::disabledColor>("disabledColor")
        .Field<&ColorBlock::colorMultiplier>("colorMultiplier")
        .Field<&ColorBlock::fadeDuration>("fadeDuration");
}

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
    RegisterEnum<NavigationMode>("NavigationMode",
                                 {{"Automatic", NavigationMode::Automatic}, {"None", NavigationMode::None}});
    type.Field<&Selectable::interactable_>("interactable")
        .Field<&Selectable::target_>("targetGraphic")
        .Field<&Selectable::colors_>("colors")
        .Field<&Selectable::navigation_>("navigation");
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on)
        return;
    interactable_ = on;
    // Gives up the selection only if the event system still holds this object, so another object's
    // selection is left alone. interactable_ is already off, so a refresh during the deselection
    // computes the disabled state.
    if (!on && selected_ &&
        gameObject().world().Service<EventSystem>().currentSelectedGameObject() == &gameObject())
        gameObject().world().Service<EventSystem>().SetSelectedGameObject(nullptr);
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Resets the graphic being let go, which would otherwise keep the last tint.
    if (Graphic* old = target_.Get(); old && old != graphic)
        old->SetTint(Color::white);
    target_ = graphic;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    // Instant, because the state has not changed and a fading refresh would return without
    // applying the new colours.
    RefreshState(true);
}

void Selectable::Select() {
    if (IsInteractable())
        gameObject().world().Service<EventSystem>().SetSelectedGameObject(&gameObject());
}

Vector2 Selectable::ScreenCenter() const {
    const RectTransform* rect = gameObject().rectTransform();
    const Vector3 center = rect ? rect->TransformPoint({rect->rect().center().x, rect->rect().center().y, 0})
                                : transform().position();
    // With no canvas above it, the conversion gets a null camera.
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, center);
}

Selectable* Selectable::FindSelectable(Vector2 direction) const {
    const Vector2 dir = direction.normalized();
    const Vector2 from = ScreenCenter();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : gameObject().world().Service<EventSystem>().selectables()) {
        if (other == this || !other->IsInteractable() || other->navigation_ == NavigationMode::None)
            continue;
        const Vector2 to = other->ScreenCenter() - from;
        const float along = Vector2::Dot(dir, to);
        // Skips what lies behind or exactly to the side.
        if (along <= 0)
            continue;
        // Near and straight ahead beats far or off to the side.
        const float score = along / std::max(to.sqrMagnitude(), 1e-6f);
        // The score equals the cosine of the angle divided by the distance. Going right, a control
        // at (100, 0) scores 100 / 10000 = 0.01 and beats a nearer one at (40, 80) with 40 / 8000
        // = 0.005. On a tie the one listed first stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable())
        return;
    // With navigation off, a press still shows as pressed but does not take the selection.
    if (navigation_ != NavigationMode::None)
        Select();
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Interactability is not checked here, so a release clears the flag even if the control was
    // turned off during the press.
    if (eventData.button != 0)
        return;
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while not interactable, so a control switched on under the pointer can show
    // its highlight at once.
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    RefreshState(false);
}

void Selectable::OnMove(AxisEventData& eventData) {
    if (!IsInteractable() || eventData.moveDir == MoveDirection::None)
        return;
    // The event is used only when a neighbour is found.
    if (Selectable* next = FindSelectable(eventData.moveVector)) {
        next->Select();
        eventData.Use();
    }
}

void Selectable::Awake() {
    // Keeps a graphic that was already set.
    if (!target_)
        target_ = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    gameObject().world().Service<EventSystem>().AddSelectable(*this);
    // Read afresh, since the selection may have changed while this was disabled. The refresh is
    // instant so that the tint OnDisable removed returns even when the state is the same.
    selected_ = gameObject().world().Service<EventSystem>().currentSelectedGameObject() == &gameObject();
    RefreshState(true);
}

void Selectable::OnDisable() {
    gameObject().world().Service<EventSystem>().RemoveSelectable(*this);
    // The matching exit or release may not arrive while disabled, and a flag left on would show a
    // false highlight or press on the next enable.
    pointerInside_ = false;
    pointerDown_ = false;
    fading_ = false;
    if (Graphic* graphic = target_.Get())
        graphic->SetTint(Color::white);
}

void Selectable::OnValidate() {
    // Zero is allowed and means no fade.
    colors_.fadeDuration = std::max(colors_.fadeDuration, 0.0f);
    colors_.colorMultiplier = std::max(colors_.colorMultiplier, 0.0f);
}

// The order of the tests is the priority: a selected control under the pointer shows selected, and
// pressing it shows pressed.
SelectionState Selectable::ComputeState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown_)
        return SelectionState::Pressed;
    if (selected_)
        return SelectionState::Selected;
    if (pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::ColorOf(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return colors_.highlightedColor * colors_.colorMultiplier;
        case SelectionState::Pressed:
            return colors_.pressedColor * colors_.colorMultiplier;
        case SelectionState::Selected:
            return colors_.selectedColor * colors_.colorMultiplier;
        case SelectionState::Disabled:
            return colors_.disabledColor * colors_.colorMultiplier;
        case SelectionState::Normal:
            break;
    }
    return colors_.normalColor * colors_.colorMultiplier;
}

void Selectable::FadeTo(Color tint, bool instant) {
    Graphic* graphic = target_.Get();
    if (!graphic)
        return;
    // Update divides by fadeDuration, so a duration of zero has to take this path.
    if (instant || colors_.fadeDuration <= 0) {
        graphic->SetTint(tint);
        fading_ = false;
        return;
    }
    // Starts from the tint on screen, so a change in the middle of a fade does not jump.
    fadeFrom_ = graphic->tint();
    fadeTo_ = tint;
    fadeElapsed_ = 0;
    fading_ = true;
}

void Selectable::RefreshState(bool instant) {
    const SelectionState state = ComputeState();
    // An unchanged state leaves a running fade alone instead of restarting it.
    if (state == state_ && !instant)
        return;
    state_ = state;
    FadeTo(ColorOf(state), instant);
}

void Selectable::Flash(SelectionState state) {
    FadeTo(ColorOf(state), true);
    // Records the flashed state so that RefreshState sees a difference and fades back. Otherwise
    // it would find the current state unchanged and the flash colour would stay.
    state_ = state;
    RefreshState(false);
}

void Selectable::Update() {
    if (!fading_)
        return;
    Graphic* graphic = target_.Get();
    // The graphic can disappear during a fade, which then ends.
    if (!graphic) {
        fading_ = false;
        return;
    }
    // Real time, so menus of a paused game still answer.
    fadeElapsed_ += gameObject().world().clock().unscaledDeltaTime();
    // After 0.025 s of a 0.1 s fade this is 0.25. The cap at 1 makes the last step land exactly on
    // fadeTo_, and the line that sets fading_ then stops the work.
    const float t = std::min(fadeElapsed_ / colors_.fadeDuration, 1.0f);
    graphic->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    fading_ = t < 1;
}

}  // namespace eng
