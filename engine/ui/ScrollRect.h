#pragma once

#include <cstdint>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Scrollbar.h"

namespace eng {

template <class T>
class TypeBuilder;

/// A view onto content larger than it: dragging or the wheel moves the content within the viewport
/// (its own rectangle unless set; give the viewport a RectMask2D to clip), kept from leaving gaps.
/// The position is also 0..1 on each axis (0 the left or bottom edge of the content in view, 1 the
/// right or top), shared both ways with the scrollbars, whose handles show how much is in view.
class ScrollRect final : public Behaviour,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    /// Local units the content moves per unit of wheel scroll.
    float scrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float units) { sensitivity_ = units; }
    Scrollbar* horizontalScrollbar() const { return horizontalBar_.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const { return verticalBar_.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 normalizedPosition() const;
    /// Moves the content; values outside 0..1 are clamped.
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<ScrollRect>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// The content's rectangle in the viewport's space.
    Rect ContentBounds() const;
    /// Moves the content by `delta` in the viewport's space.
    void MoveContent(Vector2 delta);
    /// Moves the content back so that it leaves no gap it could fill.
    void Clamp();
    void SyncScrollbars();
    void Listen(Scrollbar* bar, std::uint64_t& id, int axis);
    void StopListening();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    float sensitivity_ = 20;
    Ref<Scrollbar> horizontalBar_;
    Ref<Scrollbar> verticalBar_;

    std::uint64_t horizontalListener_ = 0;
    std::uint64_t verticalListener_ = 0;
    Ref<Scrollbar> listenedHorizontal_;
    Ref<Scrollbar> listenedVertical_;
    bool syncing_ = false;
    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragMoved_;
};

}  // namespace eng
