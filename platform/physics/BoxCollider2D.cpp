/*
 * Computes the collider's area by building a box in local units, transforming its four corners and
 * taking the upright rectangle that encloses them. A rotated box therefore covers more than its
 * own shape: a 10 by 10 square turned 45 degrees gives about 14.1 by 14.1.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

Rect BoxCollider2D::WorldRect() const {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    Rect local = rt ? rt->rect() : Rect{};
    Vector2 c = local.center() + offset;
    // One non-zero component is enough to replace both dimensions, so a size of (50, 0) has no
    // height.
    Vector2 s = (size.x != 0 || size.y != 0) ? size : Vector2{local.width, local.height};
    const Vector3 corners[4] = {{c.x - s.x / 2, c.y - s.y / 2, 0},
                                {c.x - s.x / 2, c.y + s.y / 2, 0},
                                {c.x + s.x / 2, c.y + s.y / 2, 0},
                                {c.x + s.x / 2, c.y - s.y / 2, 0}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 p;
        if (rt) {
            p = rt->LocalToScreen(corners[i]);
        } else {
            Vector3 w = transform().TransformPoint(corners[i]);
            p = {w.x, w.y};
        }
        // The first corner seeds the bounds; starting from the zeros would stretch them to the
        // origin.
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
