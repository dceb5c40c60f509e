#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerEvents.h"

// One hit of a UI raycast: the object and its raycast target component.
struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Component* target = nullptr;
    int sortingOrder = 0;
    int drawOrder = 0;  // position in hierarchy draw order; larger draws later (on top)
};

// Turns the primary pointer into UI events and keeps the selected object.
//
// Each frame (its Update; put it first in a scene so taps land before other updates), from the
// pointer Input latched at frame start:
// - press: the topmost hit gets OnPointerDown, bubbling up to the nearest ancestor that handles
//   it (else the nearest click handler takes the press); the nearest selectable above the hit
//   becomes the selected object, and pressing anything else clears the selection;
// - while held: once the pointer moved pixelDragThreshold from the press, the nearest drag
//   handler gets OnBeginDrag, then OnDrag on every move; if the drag went to another object than
//   the press, the press is cancelled (OnPointerUp, no click);
// - release: OnPointerUp to the pressed object, OnPointerClick when the release is over the
//   same object's click handler, OnEndDrag to a running drag.
// A press and a release inside one frame count as a tap.
//
// Hits: shown objects under a shown, enabled root canvas whose rectangle holds the point and that
// carry an enabled raycast target with raycastTarget set, not under a group that stops
// raycasts, and that the player can see: not faded out (a label at alpha 0, a picture with a
// sprite at alpha 0) and not under groups whose combined alpha is 0. A plain image drawn clear
// is a touch area and is hit at any alpha of its own. Topmost = higher canvas sortingOrder, then
// later in hierarchy draw order.
class EventSystem : public Component {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    float pixelDragThreshold = 10;

    // The enabled event system (the first one enabled); null when none.
    static EventSystem* current();

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* obj);
    // The pointer as the last event saw it.
    const PointerEventData& pointer() const { return data_; }
    bool isPressing() const { return pressing_; }

    // All hits at a screen point, topmost first, in the current engine.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Whether the primary pointer is over a UI hit now.
    static bool IsPointerOverUI();

    // The nearest object from `from` upwards with an enabled component of handler type T.
    template <class T>
    static SceneObject* GetEventHandler(SceneObject* from) {
        for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
            if (HasHandler<T>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }
    // Calls `call` on every enabled handler of type T on obj; true when there was one.
    template <class T, class F>
    static bool Execute(SceneObject* obj, const char* what, F&& call) {
        if (!obj) return false;
        bool any = false;
        for (size_t i = 0; i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            auto* h = dynamic_cast<T*>(c);
            if (!h || !c->isActiveAndEnabled()) continue;
            any = true;
            Ref<SceneObject> alive(obj);
            try {
                call(*h);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in ") + what + " of '" + obj->name +
                           "': " + e.what());
            }
            if (!alive) break;
        }
        return any;
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    template <class T>
    static bool HasHandler(const SceneObject& obj) {
        for (auto& c : obj.components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }
    void Press(Vector2 at);
    void Move(Vector2 at);
    void Release(Vector2 at);
    void Fill();

    Ref<SceneObject> selected_, press_, drag_, over_;
    PointerEventData data_;
    bool pressing_ = false;
};
