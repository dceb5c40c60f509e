/*
 * Combines the settings of the groups above an object by one shared upward walk, which starts at
 * the object itself. With no enabled group the results are alpha 1 and both permissions granted.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace {
// Calls f on every enabled group from obj upwards until one ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& obj, F&& f) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            // Stopping takes effect only after the whole object is done, so its other enabled
            // groups still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& obj) {
    float a = 1;
    // Each alpha is clamped before multiplying: 0.5 under 0.5 gives 0.25, and 3 counts as 1.
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.f, 1.f); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& obj) {
    bool ok = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& obj) {
    bool ok = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}
