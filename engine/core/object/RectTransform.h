#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/object/Transform.h"

namespace eng {

/// Transform of an interface element: a rectangle anchored in its parent rectangle. The layout that
/// turns anchors, pivot and size into screen rectangles lives in the interface module.
class RectTransform final : public Transform {
public:
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& p) { anchoredPosition_ = p; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& s) { sizeDelta_ = s; }
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& a) { anchorMin_ = a; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& a) { anchorMax_ = a; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& p) { pivot_ = p; }

    bool IsRect() const override { return true; }

    static void Reflect(TypeBuilder<RectTransform>& type);

private:
    friend class GameObject;
    friend class World;
    RectTransform() = default;

    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace eng
