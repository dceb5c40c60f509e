/*
 * Carries out a scene node's changes of state: showing and hiding, taking in components, moving
 * under another parent and sending messages. Each change is written to the object's own fields
 * first and then passed to the engine, which works from the updated values.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"

SceneObject::SceneObject(Engine& engine, std::string n) : name(std::move(n)), engine_(engine) {}

// Marking dead first makes every Ref to this object read empty while the component destructors
// run; the base destructor would do so only after the members were gone.
SceneObject::~SceneObject() {
    MarkDead();
    components_.clear();
}

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    return Engine::Current().CreateObject(name, parent);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    // A root has no parent to hide it, so it is treated as under a shown one.
    engine_.PropagateActive(*this, p ? p->gameObject().activeInHierarchy() : true);
}

// The back-pointers are set before registration, so the engine receives a component that already
// knows its object. The raw pointer stays good after the move because only ownership changes
// hands.
void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->transform_ = &transform_;
    raw->engine_ = &engine_;
    components_.push_back(std::move(c));
    engine_.RegisterComponent(raw);
}

void SceneObject::OnParentChanged() {
    Transform* p = transform_.parent();
    // The subtree now belongs where its new parent does: kept across loads under a kept root,
    // the parent's scene otherwise. Moved to the top, it stays where it was.
    if (p && (p->gameObject().persistent_ != persistent_ ||
              p->gameObject().sceneHandle_ != sceneHandle_)) {
        const bool keep = p->gameObject().persistent_;
        const int scene = p->gameObject().sceneHandle_;
        // An explicit stack replaces recursion; visiting order is irrelevant, as every node gets
        // the same two values.
        std::vector<SceneObject*> stack{this};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->persistent_ = keep;
            o->sceneHandle_ = scene;
            for (auto* ch : o->transform_.children()) stack.push_back(&ch->gameObject());
        }
    }
    engine_.PropagateActive(*this, p ? p->gameObject().activeInHierarchy() : true);
    engine_.ResyncDestroyPending(*this);
    ++engine_.structureVersion_;
    ++engine_.lookupVersion_;
}

// Every component is tried, even after one has answered, and those destroyed but not yet removed
// are skipped.
bool SceneObject::SendMessage(const std::string& method) {
    bool any = false;
    // Index loop: a called method may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->isDestroyPending() && c->CallMethod(method)) any = true;
    }
    return any;
}

void SetShown(SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
