/*
 * Scrolls a content rectangle inside a view by changing the content's local position. Measure
 * brings both rectangles into the view's local units, and reading, setting and dragging all work
 * from those bounds. A drag is turned from pixels into view units before MoveContent clamps it.
 * Position changes made here raise onValueChanged only when the normalized position differs
 * afterwards.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

RectTransform* ScrollRect::View() const {
    if (viewport) return viewport.get();
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Bounds& b) const {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c) return false;
    b.view = view->rect();
    // The content's rectangle in its parent (the viewport), through its own scale.
    Rect r = c->rect();
    // Local position is where the pivot sits, so the scaled rectangle is offset from it. With
    // position 10, rectangle y -200, height 400 and scale 0.5, the content starts at -90 and is
    // 200 high.
    const Vector3 lp = c->transform().localPosition();
    const Vector3 s = c->transform().localScale();
    b.content = {lp.x + r.x * s.x, lp.y + r.y * s.y, r.width * s.x, r.height * s.y};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!Measure(b)) return {};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        // The hidden length is the whole scroll range. A view from 0 to 100 over content from -150
        // with size 400 hides 300, so the position is 150 / 300 = 0.5. Content that fits returns 0
        // and avoids dividing by zero.
        float hidden = contentSize - viewSize;
        if (hidden <= 1e-4f) return 0.f;
        return (viewMin - contentMin) / hidden;
    };
    return {axis(b.view.x, b.view.width, b.content.x, b.content.width),
            axis(b.view.y, b.view.height, b.content.y, b.content.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    Bounds b;
    if (!Measure(b)) return;
    Vector2 before = normalizedPosition();
    Vector3 lp = content->transform().localPosition();
    auto place = [](float& pos, float viewMin, float viewSize, float contentMin, float contentSize,
                    float n) {
        float hidden = contentSize - viewSize;
        if (hidden <= 1e-4f) return;
        // The shift is applied as a difference because pos is the pivot, not the edge. With view
        // minimum 0, 300 hidden and n = 0.25 the edge belongs at -75; from -150 that moves pos by
        // 75.
        float wantMin = viewMin - std::clamp(n, 0.f, 1.f) * hidden;
        pos += wantMin - contentMin;
    };
    place(lp.x, b.view.x, b.view.width, b.content.x, b.content.width, v.x);
    place(lp.y, b.view.y, b.view.height, b.content.y, b.content.height, v.y);
    content->transform().SetLocalPosition(lp);
    Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::MoveContent(Vector2 by) {
    Bounds b;
    if (!Measure(b)) return;
    Vector2 before = normalizedPosition();
    Vector3 lp = content->transform().localPosition();
    // Clamped movement: the content slides only as far as it still covers the view.
    auto slide = [](float& pos, float d, float viewMin, float viewSize, float contentMin,
                    float contentSize) {
        float hidden = contentSize - viewSize;
        // Content that fits stays put; this also keeps the clamp below from getting a lower bound
        // above its upper one.
        if (hidden <= 1e-4f) return;
        float newMin = std::clamp(contentMin + d, viewMin - hidden, viewMin);
        pos += newMin - contentMin;
    };
    if (horizontal) slide(lp.x, by.x, b.view.x, b.view.width, b.content.x, b.content.width);
    if (vertical) slide(lp.y, by.y, b.view.y, b.view.height, b.content.y, b.content.height);
    content->transform().SetLocalPosition(lp);
    Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    // Disabling the component clears the flag, so the rest of that drag is ignored until a new one
    // begins.
    if (!dragging_) return;
    RectTransform* view = View();
    if (!view) return;
    // The delta is in pixels: at 2 pixels per unit a 30 pixel drag moves the content 15 units. A
    // zero scale has no such conversion and is rejected.
    Vector2 px = view->ScreenScale();
    if (px.x <= 0 || px.y <= 0) return;
    MoveContent({e.delta.x / px.x, e.delta.y / px.y});
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}
