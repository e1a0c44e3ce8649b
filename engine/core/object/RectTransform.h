#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/object/Transform.h"

namespace eng {

/// Transform of an interface element: a rectangle anchored in its parent's rectangle.
///
/// The anchors (`anchorMin`, `anchorMax`, fractions of the parent rectangle) mark a box in the parent;
/// the element is that box grown by `sizeDelta`, and its `pivot` (a fraction of its own rectangle)
/// sits `anchoredPosition` away from the point of the anchor box at the same fraction. Under a parent
/// that is not a rectangle, the anchor box is the parent's origin and the size is `sizeDelta`.
///
/// The anchored position is the local position's x and y; the rest of the local position, rotation
/// and scale work as for any transform, about the pivot. World positions (`position`,
/// `TransformPoint`, ...) take the anchors into account, computed from the parent chain on request.
class RectTransform final : public Transform {
public:
    Vector2 anchoredPosition() const { return {localPosition().x, localPosition().y}; }
    /// Sets the local position's x and y; z stays.
    void SetAnchoredPosition(const Vector2& p) { SetLocalPosition({p.x, p.y, localPosition().z}); }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& s);
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& a);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& a);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& p);

    /// The element's size in its parent's local units.
    Vector2 size() const;
    /// The element's rectangle in its own local space: the pivot is the origin.
    Rect rect() const;
    /// Sets `sizeDelta` so that the size is `size` with the current anchors.
    void SetSize(const Vector2& size);
    /// Where the point of the anchor box at the pivot's fraction lies in the parent's local space (the
    /// parent's pivot is the origin); the pivot sits at this plus the anchored position.
    Vector2 anchorReference() const;

    bool IsRect() const override { return true; }

    static void Reflect(TypeBuilder<RectTransform>& type);

private:
    friend class GameObject;
    friend class World;
    RectTransform() { rect_ = true; }

    Vector2 sizeDelta_{100, 100};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace eng
