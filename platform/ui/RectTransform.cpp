#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace {
RectTransform* RectOf(const Transform* t) {
    return t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// Descendants laid out in a chain of rectangles, parents before children, with their anchored
// positions as they are now. Each rectangle is measured once, from its parent's, rather than
// once for each child down from the root: a wipe resizes its picture every frame.
struct RectTransform::LaidOut {
    Ref<RectTransform> rect;
    Vector2 anchoredPosition;
    long parent;  // index of the parent's entry; -1 for a child of the element itself
};

void RectTransform::CollectLaidOut(const Transform& t, const Rect& within, long parent,
                                   std::vector<LaidOut>& out) {
    for (Transform* child : t.children())
        if (RectTransform* rt = RectOf(child)) {
            out.push_back({rt, rt->AnchoredPositionWithin(within), parent});
            const long at = static_cast<long>(out.size()) - 1;
            CollectLaidOut(*child, rt->RectWithinParent(within), at, out);
        }
}

// The walk goes on to the top and keeps the last canvas found, so with nested canvases the
// outermost one is returned.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::ParentRect() const {
    Transform* p = transform().parent();
    if (!p) return {};
    RectTransform* rt = RectOf(p);
    if (!rt)
        if (auto* c = p->gameObject().GetComponent<Canvas>()) {
            c->Refresh();  // gives the canvas its rectangle
            rt = RectOf(p);
        }
    return rt ? rt->rect() : Rect{};
}

// The reference point sits between the anchors in proportion to the pivot. With anchors 0 and 1,
// pivot 0.5 and a parent from x = -100 with width 200, it is at x = 0.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

Rect RectTransform::rect() const {
    // The root canvas sizes itself to the screen before anyone measures against it.
    if (auto* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) c->Refresh();
    return Sized(ParentRect());
}

Rect RectTransform::Sized(const Rect& parent) const {
    float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Rect RectTransform::RectWithinParent(const Rect& parent) const {
    // A canvas on the element may size itself first: measured the long way.
    if (gameObject().GetComponent<Canvas>()) return rect();
    return Sized(parent);
}

Vector2 RectTransform::anchoredPosition() const {
    return AnchoredPositionWithin(ParentRect());
}

Vector2 RectTransform::AnchoredPositionWithin(const Rect& parent) const {
    Vector2 ref = AnchorReference(parent);
    const Vector3 lp = transform().localPosition();
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::PlaceWithin(const Rect& parent, Vector2 v) {
    Vector2 ref = AnchorReference(parent);
    Vector3 lp = transform().localPosition();
    lp.x = ref.x + v.x;
    lp.y = ref.y + v.y;
    transform().SetLocalPosition(lp);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    PlaceWithin(ParentRect(), v);
}

template <class F>
void RectTransform::ChangeGeometry(F&& change) {
    Vector2 own = anchoredPosition();
    std::vector<LaidOut> laidOut;
    // Measuring the element may refit its canvas, so it is measured only when a child is laid
    // out in it, when the first child would measure it.
    const auto& children = transform().children();
    if (std::any_of(children.begin(), children.end(), [](Transform* c) { return RectOf(c); }))
        CollectLaidOut(transform(), rect(), -1, laidOut);
    change();
    SetAnchoredPosition(own);
    if (laidOut.empty()) return;
    // Parents before children: each is placed in its parent's new rectangle, measured once.
    const Rect mine = rect();
    std::vector<Rect> sized(laidOut.size());
    std::vector<char> known(laidOut.size(), 0);
    for (size_t i = 0; i < laidOut.size(); ++i) {
        RectTransform* rt = laidOut[i].rect.get();
        if (!rt) continue;
        const long p = laidOut[i].parent;
        if (p >= 0 && !known[static_cast<size_t>(p)]) {
            rt->SetAnchoredPosition(laidOut[i].anchoredPosition);
            continue;
        }
        const Rect& parent = p >= 0 ? sized[static_cast<size_t>(p)] : mine;
        rt->PlaceWithin(parent, laidOut[i].anchoredPosition);
        sized[i] = rt->RectWithinParent(parent);
        known[i] = 1;
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeGeometry([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeGeometry([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeGeometry([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    ChangeGeometry([&] { sizeDelta_ = v; });
}
void RectTransform::SetLayout(Vector2 min, Vector2 max, Vector2 pivot, Vector2 size,
                              const Vector2* anchoredPosition) {
    if (transform().children().empty()) {
        // Nothing below to keep in place: the parent is measured once, for the anchored position
        // kept (or the one given) before and after.
        const Rect parent = ParentRect();
        Vector3 lp = transform().localPosition();
        const Vector2 before = AnchorReference(parent);
        const Vector2 own =
            anchoredPosition ? *anchoredPosition : Vector2{lp.x - before.x, lp.y - before.y};
        anchorMin_ = min;
        anchorMax_ = max;
        pivot_ = pivot;
        sizeDelta_ = size;
        const Vector2 ref = AnchorReference(parent);
        lp.x = ref.x + own.x;
        lp.y = ref.y + own.y;
        transform().SetLocalPosition(lp);
        return;
    }
    if (min != anchorMin_ || max != anchorMax_ || pivot != pivot_ || size != sizeDelta_)
        ChangeGeometry([&] {
            anchorMin_ = min;
            anchorMax_ = max;
            pivot_ = pivot;
            sizeDelta_ = size;
        });
    if (anchoredPosition) SetAnchoredPosition(*anchoredPosition);
}

void RectTransform::Stretch() {
    ChangeGeometry([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {0, 0};
    });
    SetAnchoredPosition({0, 0});
}

Vector2 RectTransform::LocalToScreen(Vector3 p) const {
    // Each level applies scale, then rotation, then translation to carry the point into its
    // parent's space. The root canvas is tested before its own transform is applied, since
    // CanvasToScreen takes over there. With no root canvas the walk ends in world space and x and
    // y are returned as they are.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas())
            return c->CanvasToScreen(p);
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
    }
    return {p.x, p.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Vector3 local[4] = {
        {r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) {
        Vector2 s = LocalToScreen(local[i]);
        out[i] = {s.x, s.y, 0};
    }
    return out;
}

Rect RectTransform::GetWorldRect() const {
    // Rotation can put any corner at an extreme, so all four are compared.
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::GetScreenRect() const {
    Rect r = GetWorldRect();
    r.y = static_cast<float>(Screen::height()) - r.yMax();
    return r;
}

bool RectTransform::ContainsScreenPoint(Vector2 q) const {
    auto c = GetWorldCorners();
    // Inside a convex quad: on the same side of all four edges. A collapsed rectangle (zero size
    // or zero scale) has no inside.
    float area = 0;
    // Accepting either sign throughout makes the test work for both windings, as when a negative
    // scale mirrors the quad. A point on an edge gives a zero cross product, sets neither flag and
    // counts as inside.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = c[i];
        const Vector3& b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        area += a.x * b.y - b.x * a.y;
        if (cross > 0) pos = true;
        if (cross < 0) neg = true;
    }
    if (std::abs(area) < 1e-6f) return false;
    return !(pos && neg);
}

Vector2 RectTransform::ScreenScale() const {
    // Subtracting the mapped origin removes the translation, and taking lengths makes the result
    // independent of rotation.
    Vector2 o = LocalToScreen({0, 0, 0});
    Vector2 x = LocalToScreen({1, 0, 0}) - o;
    Vector2 y = LocalToScreen({0, 1, 0}) - o;
    return {x.Magnitude(), y.Magnitude()};
}
