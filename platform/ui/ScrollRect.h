#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

class RectTransform;

// A scroll view: dragging moves `content` inside `viewport` (this object's rectangle when unset)
// along the enabled axes, kept so the content never leaves a gap inside the view. The content
// is expected to be a child of the viewport.
//
// normalizedPosition: 0 shows the content's left / bottom edge, 1 its right / top edge; an axis
// whose content fits inside the view reads 0.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) {
        SetNormalizedPosition({x, normalizedPosition().y});
    }
    void SetVerticalNormalizedPosition(float y) {
        SetNormalizedPosition({normalizedPosition().x, y});
    }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDisable() override { dragging_ = false; }

  private:
    struct Bounds {
        Rect view, content;  // both in the viewport's local units
    };
    RectTransform* View() const;
    bool Measure(Bounds& b) const;
    void MoveContent(Vector2 byViewUnits);
    bool dragging_ = false;
};
