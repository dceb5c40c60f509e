/*
 * Turns the latched mouse state into press, move and release steps and sends each as events to
 * handler components found by walking up from the topmost hit. Update drives the steps; Press
 * picks the press and drag targets, Move starts and feeds a drag, and Release decides on the click
 * and clears the gesture. The targets are held as Refs between frames because a handler may
 * destroy objects, and Fill copies them into the shared event data before handlers see it. Hits
 * come from RaycastAll, which walks the root canvases and sorts what CollectHits gathers.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
// Kept in the order the systems were enabled, which is what makes current() return the earliest
// one still alive.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// Walks the subtree depth first, parent before children. The order counter is shared by reference,
// so later objects get larger numbers, while sortingOrder is passed by value, so a nested canvas
// changes it for its own subtree and not for its siblings.
void CollectHits(SceneObject& obj, Vector2 p, int sortingOrder, int& order,
                 std::vector<RaycastResult>& out) {
    if (!obj.activeInHierarchy()) return;
    if (auto* c = obj.GetComponent<Canvas>()) {
        // A disabled nested canvas takes its whole subtree out of the hits, not just its own
        // object.
        if (!c->enabled()) return;
        sortingOrder = c->sortingCanvas().sortingOrder;
    }
    const int mine = order++;
    for (auto& comp : obj.components()) {
        auto* target = dynamic_cast<IRaycastTarget*>(comp.get());
        if (!target || !comp->isActiveAndEnabled() || !target->IsRaycastTarget()) continue;
        auto* rt = obj.GetComponent<RectTransform>();
        // What the player cannot see takes no taps: a label or picture faded to nothing, or
        // anything under a group faded to nothing. A stray tap would otherwise press a control
        // that has not appeared yet.
        if (rt && rt->ContainsScreenPoint(p) && CanvasGroup::AllowsRaycasts(obj) &&
            !target->IsFadedOut() && CanvasGroup::EffectiveAlpha(obj) > 0)
            out.push_back({&obj, comp.get(), sortingOrder, mine});
        // One object gives at most one hit: the first enabled target component settles it, even
        // when the point misses.
        break;
    }
    for (size_t i = 0; i < obj.transform().childCount(); ++i)
        CollectHits(obj.transform().GetChild(i)->gameObject(), p, sortingOrder, order, out);
}
}  // namespace

EventSystem* EventSystem::current() {
    for (auto& r : Systems())
        if (r) return r.get();
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& list = Systems();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return !r || r == this; });
    pressing_ = false;
    press_.reset();
    drag_.reset();
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    SceneObject* old = selected_.get();
    if (old == obj) return;
    // Stored before the handlers run, so they already see the new selection. If OnDeselect selects
    // something else, the check below fails and obj gets no OnSelect for a selection it no longer
    // holds.
    selected_ = Ref<SceneObject>(obj);
    if (old) Execute<ISelectHandler>(old, "OnDeselect", [](ISelectHandler& h) { h.OnDeselect(); });
    if (obj && selected_ == obj)
        Execute<ISelectHandler>(obj, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> out;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return out;
    // One counter runs through all the root canvases, so draw orders stay comparable between
    // canvases of equal sortingOrder.
    int order = 0;
    for (Canvas* c : engine->FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas())
            CollectHits(c->gameObject(), p, c->sortingOrder, order, out);
    // Hits given as sortingOrder/drawOrder of 0/9, 5/2 and 5/7 come out as 5/7, 5/2, 0/9.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.drawOrder > b.drawOrder;
    });
    return out;
}

bool EventSystem::IsPointerOverUI() {
    return !RaycastAll(Input::mousePosition()).empty();
}

void EventSystem::Fill() {
    data_.pointerPress = press_.get();
    data_.pointerDrag = drag_.get();
    data_.pointerCurrentRaycast = over_.get();
}

void EventSystem::Update() {
    const Vector2 at = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (down) {
        // The unfinished press ends at its last known position, not at the new one, so the new
        // touch point cannot decide whether the old press clicks.
        if (pressing_) Release(data_.position);  // a release we never saw
        Press(at);
    }
    if (pressing_ && !down) Move(at);
    // Checked after Press, so a press and release in the same frame run both steps and make a tap.
    if (pressing_ && up) Release(at);
}

void EventSystem::Press(Vector2 at) {
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = at;
    data_.eligibleForClick = true;
    pressing_ = true;
    auto hits = RaycastAll(at);
    SceneObject* over = hits.empty() ? nullptr : hits.front().gameObject;
    over_ = Ref<SceneObject>(over);

    SceneObject* selectable = GetEventHandler<ISelectHandler>(over);
    // The old selection goes before OnPointerDown and the new one comes after it, so a press
    // handler never sees the new object selected by this press.
    if (selectable != currentSelectedGameObject()) SetSelectedGameObject(nullptr);

    SceneObject* pressed = GetEventHandler<IPointerDownHandler>(over);
    // A control that handles clicks but not presses, such as Dropdown, still has to become the
    // press target, or Release would have nothing to match its click against.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    press_ = Ref<SceneObject>(pressed);
    drag_ = Ref<SceneObject>(GetEventHandler<IDragHandler>(over));
    Fill();
    Execute<IPointerDownHandler>(press_.get(), "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });

    if (selectable && selectable->IsAlive()) {
        bool canSelect = false;
        for (auto& c : selectable->components())
            if (auto* s = dynamic_cast<ISelectHandler*>(c.get());
                s && c->isActiveAndEnabled() && s->IsInteractable())
                canSelect = true;
        if (canSelect) SetSelectedGameObject(selectable);
    }
}

void EventSystem::Move(Vector2 at) {
    data_.delta = at - data_.position;
    data_.position = at;
    Fill();
    // The distance is measured from the press point, not the last position, so slow movement adds
    // up: with the default threshold of 10, an offset of (6, 8) starts the drag.
    if (drag_ && !data_.dragging && (at - data_.pressPosition).Magnitude() >= pixelDragThreshold) {
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag_.get(), "OnBeginDrag",
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // When the same object takes both press and drag, the press goes on and a release over it
        // can still click.
        if (press_ && !(press_ == drag_.get())) {
            // The drag took over: the press ends without a click.
            Execute<IPointerUpHandler>(press_.get(), "OnPointerUp",
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            press_.reset();
            data_.eligibleForClick = false;
            Fill();
        }
    }
    if (data_.dragging && drag_ && !(data_.delta == Vector2{}))
        Execute<IDragHandler>(drag_.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 at) {
    data_.delta = at - data_.position;
    data_.position = at;
    auto hits = RaycastAll(at);
    SceneObject* over = hits.empty() ? nullptr : hits.front().gameObject;
    over_ = Ref<SceneObject>(over);
    Fill();
    // A local copy, because an OnPointerUp handler that disables this system resets press_; the
    // Ref still turns null if the object is destroyed.
    Ref<SceneObject> pressed = press_;
    Execute<IPointerUpHandler>(pressed.get(), "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // The nearest click handlers are compared, not the raw hits, so pressing a button's label and
    // releasing on its background still clicks.
    if (pressed && data_.eligibleForClick && pressed == clickHandler)
        Execute<IPointerClickHandler>(pressed.get(), "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging && drag_)
        Execute<IEndDragHandler>(drag_.get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared after the handlers, so isPressing() still answers true during the release events.
    pressing_ = false;
    press_.reset();
    drag_.reset();
    data_.dragging = false;
    data_.eligibleForClick = false;
    Fill();
}

// The list only holds live, enabled systems; a fresh launch has none that are gone.
void EventSystem::ResetProcessState() {
    // Live entries stay because OnEnable is what adds them; dropping one would hide a running
    // system from current().
    std::erase_if(Systems(), [](const Ref<EventSystem>& r) { return !r; });
}
