#pragma once
#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Engine;

// An object's tag. Reads like a string; every change moves changes(), so a lookup by tag kept
// against it (Engine::FindWithTag) knows to look again.
class Tag {
  public:
    Tag() = default;
    explicit Tag(std::string value) : value_(std::move(value)) {}
    explicit Tag(const char* value) : value_(value) {}
    Tag(const Tag&) = default;
    Tag& operator=(const Tag& other) { return *this = other.value_; }
    Tag& operator=(std::string value) {
        if (value != value_) {
            value_ = std::move(value);
            changes_.fetch_add(1, std::memory_order_relaxed);
        }
        return *this;
    }
    Tag& operator=(const char* value) { return *this = std::string(value); }
    Tag& operator=(std::string_view value) { return *this = std::string(value); }

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    bool operator==(std::string_view other) const { return value_ == other; }
    bool operator==(const Tag& other) const { return value_ == other.value_; }
    bool empty() const { return value_.empty(); }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }

    // How many times any object's tag has changed, in this process.
    static unsigned long changes() { return changes_.load(std::memory_order_relaxed); }

  private:
    std::string value_ = "Untagged";
    static inline std::atomic<unsigned long> changes_{0};
};

// A named node of a scene: a transform, children, components. Shown means its own active flag
// and every ancestor's are set. Create objects through Engine::CreateObject or
// SceneObject::Create; the engine owns them.
class SceneObject : public Lifetime {
    // Read for every component called in a frame, so they sit at the object's start, in the
    // cache line its identity takes, instead of after its name, tag and transform.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool dying_ = false;  // the engine is tearing it down right now

  public:
    std::string name;
    Tag tag;
    // The object's layer (0 to 31), as scene files set it, for whatever sorts objects by kind.
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Build index of the scene this object belongs to; -1 once kept across loads.
    int sceneHandle() const { return sceneHandle_; }
    bool isDestroyPending() const { return destroyPending_; }
    // Where it stands among the engine's objects: one made earlier ranks lower.
    size_t creationRank() const { return objectIndex_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->template NoteHooksOf<T>();
        raw->classId_ = Component::ClassIdOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        if (destroyPending_) return nullptr;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (destroyPending_) return out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every component's method registered under name; false when none had it.
    bool SendMessage(const std::string& method);

    static SceneObject* Create(const std::string& name, Transform* parent = nullptr);

    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

  private:
    friend class Engine;
    friend class Transform;
    // Appends to one shared vector, so results come parent first, then each child's subtree in
    // sibling order.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();

    Engine& engine_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    int sceneHandle_ = 0;
    size_t objectIndex_ = 0;  // position in the engine's object list
};

inline bool Component::isDestroyPending() const {
    return destroyPending_ || object_->isDestroyPending();
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !isDestroyPending();
}

// Null counts as not alive. Any other pointer is dereferenced, so the object's memory must still
// exist.
template <class T>
bool IsAlive(const T* p) {
    return p && p->IsAlive();
}

// Shows or hides an object that may be missing: a field left unwired or an object already
// destroyed is passed over, so a screen short of one of its parts still runs. A component's
// Ref shows or hides the object it sits on.
void SetShown(SceneObject* obj, bool shown);
template <class T>
void SetShown(const Ref<T>& ref, bool shown) {
    if constexpr (std::is_base_of_v<SceneObject, T>) {
        SetShown(ref.get(), shown);
    } else {
        static_assert(std::is_base_of_v<Component, T>);
        if (T* c = ref.get()) SetShown(&c->gameObject(), shown);
    }
}
