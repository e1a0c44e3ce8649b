#include "engine/core/object/RectTransform.h"

#include "engine/core/reflect/EngineType.h"

namespace eng {

const EngineType<RectTransform, Transform> kRectTransformType("RectTransform");

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field<&RectTransform::sizeDelta_>("sizeDelta")
        .Field<&RectTransform::anchorMin_>("anchorMin")
        .Field<&RectTransform::anchorMax_>("anchorMax")
        .Field<&RectTransform::pivot_>("pivot");
}

namespace {

const RectTransform* ParentRect(const Transform& t) {
    const Transform* parent = t.parent();
    return parent && parent->IsRect() ? static_cast<const RectTransform*>(parent) : nullptr;
}

}  // namespace

void RectTransform::SetSizeDelta(const Vector2& s) {
    sizeDelta_ = s;
    RecordChange();
}

void RectTransform::SetAnchorMin(const Vector2& a) {
    anchorMin_ = a;
    RecordChange();
}

void RectTransform::SetAnchorMax(const Vector2& a) {
    anchorMax_ = a;
    RecordChange();
}

void RectTransform::SetPivot(const Vector2& p) {
    pivot_ = p;
    RecordChange();
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = ParentRect(*this);
    if (!parent)
        return sizeDelta_;
    return Vector2::Scale(parent->size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(const Vector2& s) {
    SetSizeDelta(sizeDelta_ + s - size());
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* parent = ParentRect(*this);
    if (!parent)
        return Vector2::zero;
    const Rect area = parent->rect();
    const Vector2 fraction = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return area.min() + Vector2::Scale(area.size(), fraction);
}

}  // namespace eng
