#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class SceneObject;
class Transform;
class Collider;
class Collider2D;
class Engine;

// Base of all game logic. The engine calls the lifecycle hooks in the documented frame order;
// a component overrides only what it uses (the engine calls Update/LateUpdate/FixedUpdate only
// on components that override them, so idle components cost a frame nothing).
class Component : public Lifetime {
  public:
    Component() = default;
    ~Component() override = default;

    SceneObject& gameObject() const { return *object_; }
    // Kept beside the object's pointer: read in every frame of nearly every component.
    Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Both are read for nearly every component in every frame: inline, beside SceneObject.
    inline bool isActiveAndEnabled() const;
    // Destroyed this frame (itself or its object): gone for every lookup and every call but
    // OnDestroy, which comes at the end of the frame.
    inline bool isDestroyPending() const;

    // Scheduled calls by name, on scaled time. They outlive hiding and die with the component.
    void Invoke(const std::string& name, float delay, std::function<void()> action);
    void InvokeRepeating(const std::string& name, float delay, float rate,
                         std::function<void()> action);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    // Methods callable by name (animation events, SendMessage).
    void RegisterMethod(const std::string& name, std::function<void()> fn);
    bool CallMethod(const std::string& name);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Empty, and safe to call from an override: whether a class overrides them is read from the
    // class when it is added, never from these bodies running.
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    virtual void OnApplicationQuit() {}
    // The game was put away (paused true: the tab hidden, the phone's app in the background) or
    // came back (false). Heard once per change, by every live component.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // A number for the component's own class, given when it is added (0 for one that never
    // joined an object): what ComponentAs keeps its answers by.
    unsigned classId() const { return classId_; }
    template <class T>
    static unsigned ClassIdOf() {
        static const unsigned id = NextClassId();
        return id;
    }

  private:
    friend class Engine;
    friend class SceneObject;
    static unsigned NextClassId();
    // Marks the per-frame hooks that T leaves to this class as not overridden, before the
    // component joins the engine's lists, so those lists never hold it. Where the class does not
    // show it (an override kept private), the hook counts as overridden and is called every
    // frame; the mark is never set later, so an override that calls the base body keeps its
    // calls.
    template <class T>
    void NoteHooksOf() {
        if constexpr (requires { &T::Update; })
            noUpdate_ = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        if constexpr (requires { &T::LateUpdate; })
            noLateUpdate_ = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        if constexpr (requires { &T::FixedUpdate; })
            noFixedUpdate_ = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    }
    SceneObject* object_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, set with object_
    Engine* engine_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledNotified_ = false;  // OnEnable was sent and OnDisable not yet
    bool destroyPending_ = false;
    bool noUpdate_ = false, noLateUpdate_ = false, noFixedUpdate_ = false;
    unsigned classId_ = 0;
    size_t slot_ = static_cast<size_t>(-1);  // index in the engine's component list
    // Few components have any: made on the first, so the rest stay small (a frame walks
    // thousands of them).
    std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> methods_;
};

// What GetComponent and the finds by type ask of each component: is it a T? A dynamic_cast
// answers that by comparing class names along the hierarchy, which a frame that looks things up
// pays again and again; the answer depends only on the component's class, so it is worked out
// once for each class and kept (per thread: engines may run on several). A component added to an
// object carries its class's number, so the answer is one indexed read; one that never joined an
// object is asked by its type_info.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface: crossed to, not walked down to
    } else {
        struct Memo {
            std::vector<signed char> byClass;  // 0 not asked yet, 1 a T, -1 not
            const std::type_info* lastType = nullptr;
            bool lastIs = false;
            std::unordered_map<const std::type_info*, bool> byType;
        };
        static thread_local Memo memo;
        if (const unsigned id = c->classId()) {
            if (id < memo.byClass.size())
                if (const signed char known = memo.byClass[id])
                    return known > 0 ? static_cast<T*>(c) : nullptr;
            if (id >= memo.byClass.size()) memo.byClass.resize(id + 1, 0);
            const bool is = dynamic_cast<T*>(c) != nullptr;
            memo.byClass[id] = is ? 1 : -1;
            return is ? static_cast<T*>(c) : nullptr;
        }
        const std::type_info* type = &typeid(*c);
        if (type != memo.lastType) {
            auto [it, fresh] = memo.byType.try_emplace(type, false);
            if (fresh) it->second = dynamic_cast<T*>(c) != nullptr;
            memo.lastType = type;
            memo.lastIs = it->second;
        }
        return memo.lastIs ? static_cast<T*>(c) : nullptr;
    }
}
