/*
 * Works out how many screen pixels one canvas unit takes and fits a root canvas's rectangle and
 * transform to the screen with it. Refresh gets the scale from scaleFactor, which answers from a
 * cache or calls ComputeScaleFactor, and stops early while the values it last applied still hold.
 * The point conversions use the same scale around the screen centre, and two walks up the parents
 * tell a root from a nested canvas and find whose sorting order counts.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

float Canvas::scaleFactor() const {
    // Asked on every measure under the canvas: the last answer is kept for the same inputs.
    const Scaled now{Screen::width(), Screen::height(), referenceResolution, screenMatchMode,
                     matchWidthOrHeight};
    // The comparison must cover each input ComputeScaleFactor reads; one left out would let a
    // stale scale through after it changed.
    if (scaled_.valid && scaled_.width == now.width && scaled_.height == now.height &&
        scaled_.reference == now.reference && scaled_.mode == now.mode &&
        scaled_.match == now.match)
        return scaled_.scale;
    scaled_ = now;
    scaled_.scale = ComputeScaleFactor();
    scaled_.valid = true;
    return scaled_.scale;
}

float Canvas::ComputeScaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(w / referenceResolution.x, h / referenceResolution.y);
    // Blending logarithms lets a doubled width and a halved height cancel out at a match of 0.5.
    // For a 1125 x 2436 reference on a 1125 x 1218 screen, logW is 0 and logH is -1, so 0.5 gives
    // 2^-0.5, about 0.71, where Expand gives 0.5.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* best = this;
    if (overrideSorting) return *best;
    // Stops at the nearest overriding canvas; without one, the last canvas found is the topmost,
    // and its order applies.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) {
            best = c;
            if (c->overrideSorting) break;
        }
    return *best;
}

Vector2 Canvas::CanvasToScreen(Vector3 p) const {
    const float s = scaleFactor();
    return {Screen::width() * 0.5f + p.x * s, Screen::height() * 0.5f + p.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 px) const {
    const float s = scaleFactor();
    return {(px.x - Screen::width() * 0.5f) / s, (px.y - Screen::height() * 0.5f) / s};
}

void Canvas::Refresh() {
    if (refreshing_ || !isRootCanvas()) return;
    const float s = scaleFactor();
    if (appliedWidth_ == Screen::width() && appliedHeight_ == Screen::height() &&
        appliedScale_ == s && appliedReference_ == referenceResolution &&
        gameObject().GetComponent<RectTransform>())
        return;
    // Set before the setters below run, so a Refresh called from within them returns at once
    // instead of recursing.
    refreshing_ = true;
    appliedWidth_ = Screen::width();
    appliedHeight_ = Screen::height();
    appliedScale_ = s;
    appliedReference_ = referenceResolution;
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    Transform& t = transform();
    const Vector2 size{Screen::width() / s, Screen::height() / s};
    if (!rt) {
        // A fresh rectangle: children placed before it existed keep their local positions.
        rt = gameObject().AddComponent<RectTransform>();
        rt->sizeDelta_ = size;
    }
    if (!t.parent()) {
        // Keeps world positions of UI objects in screen pixels.
        t.SetLocalPosition({Screen::width() * 0.5f, Screen::height() * 0.5f, 0});
        t.SetLocalScale({s, s, 1});
        t.SetLocalRotation(Quaternion::Identity());
    }
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    // Repeated after the anchor, pivot and size setters so that the screen centre is the last
    // position written.
    if (!t.parent()) t.SetLocalPosition({Screen::width() * 0.5f, Screen::height() * 0.5f, 0});
    refreshing_ = false;
}
