#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;
class RectTransform;
class UiMesh;
struct UiDrawContext;

/// Base of the interface's visible elements: something drawn in a colour inside its object's
/// RectTransform, under a Canvas. Graphics are drawn in hierarchy order (children over their parents,
/// later siblings over earlier ones) and hit by pointers in the reverse order. A graphic is known to its
/// world's CanvasSystem while it is active and enabled (a subclass overriding OnEnable or OnDisable
/// calls these).
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Whether pointers hit this graphic (an invisible, alpha-0 graphic is hit too). Only hit graphics
    /// receive pointer events and stop them from reaching the game.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    /// A colour multiplied in when drawing, which selectables set for their state (normal,
    /// highlighted, pressed, disabled); white by default and never saved.
    Color tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    /// What is drawn: the colour times the tint.
    Color drawColor() const { return color_ * tint_; }

    /// The object's RectTransform; null on an object without one (which draws nothing).
    RectTransform* rectTransform() const;

    /// Appends what it draws to `mesh`, in its RectTransform's local space (the pivot is the origin).
    virtual void Populate(UiMesh& mesh, UiDrawContext& context) = 0;
    /// Whether a pointer at `local` (in the same space) hits it; the whole rectangle by default.
    virtual bool Raycast(Vector2 local) const;

    static void Reflect(TypeBuilder<Graphic>& type);

protected:
    Graphic() = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
    bool raycastTarget_ = true;
};

}  // namespace eng
