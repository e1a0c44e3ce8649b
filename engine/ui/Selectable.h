#pragma once

#include <cstdint>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace eng {

template <class T>
class TypeBuilder;
namespace reflect {
template <class R>
class RecordBuilder;
}

/// The state a selectable shows.
enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

/// Whether keyboard and gamepad navigation stops at a selectable.
enum class NavigationMode : std::uint8_t { Automatic, None };

/// The tints of a selectable's target graphic in each state, faded between over `fadeDuration`
/// seconds of real time.
struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static void Reflect(reflect::RecordBuilder<ColorBlock>& record);
};

/// Base of the controls a player works: interactable or not, tinting its target graphic (its own
/// graphic unless set) for its state, pressed by pointers, and a stop of keyboard and gamepad
/// navigation, which moves from it to the nearest selectable in the direction pressed.
class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
public:
    bool interactable() const { return interactable_; }
    /// A selectable that is not interactable ignores pointers, submits and moves, and shows disabled.
    void SetInteractable(bool on);
    /// Interactable, and active and enabled.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    NavigationMode navigationMode() const { return navigation_; }
    void SetNavigationMode(NavigationMode mode) { navigation_ = mode; }

    /// Makes it the event system's selected object.
    void Select();
    SelectionState currentSelectionState() const { return state_; }
    /// The nearest interactable selectable that navigation reaches from here going `direction`
    /// (screen space), or null.
    Selectable* FindSelectable(Vector2 direction) const;
    /// The centre of its rectangle on the screen.
    Vector2 ScreenCenter() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    /// Moves the selection to FindSelectable's answer.
    void OnMove(AxisEventData& eventData) override;

    static void Reflect(TypeBuilder<Selectable>& type);

protected:
    Selectable() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnValidate() override;

    /// Shows the state again (instantly, or fading).
    void RefreshState(bool instant);
    /// Shows a state now, then fades back to the current one (a submit flashes pressed).
    void Flash(SelectionState state);

private:
    SelectionState ComputeState() const;
    Color ColorOf(SelectionState state) const;
    void FadeTo(Color tint, bool instant);

    bool interactable_ = true;
    Ref<Graphic> target_;
    ColorBlock colors_;
    NavigationMode navigation_ = NavigationMode::Automatic;

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    SelectionState state_ = SelectionState::Normal;
    Color fadeFrom_ = Color::white;
    Color fadeTo_ = Color::white;
    float fadeElapsed_ = 0;
    bool fading_ = false;
};

}  // namespace eng
