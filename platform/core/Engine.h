#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

// A named recipe that builds an object tree under a fresh root.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
    // The scene file the recipe was read from ("ui/templates/Coin.json"); empty for one of code.
    std::string file{};
    explicit operator bool() const { return static_cast<bool>(build); }
};

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    explicit operator bool() const { return buildIndex >= 0; }
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

// A part of the engine that lives beside the core (physics): made on first use, kept until the
// engine goes, after every object is torn down.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    // In each physics step, after every FixedUpdate.
    virtual void AfterFixedUpdate() {}
};

// One game process's engine: owns every scene object and runs the frame.
//
// Frame order: latch input; start queued components; physics steps (FixedUpdate on all, then
// trigger contacts); Update; due scheduled calls and routine resumptions; animation update with
// its IK pass; LateUpdate; deferred destroys; requested scene loads; draw.
//
// Destroying (an object or a component) is deferred, and a pending destroy is gone at once for
// everything but its goodbye: from the call on, no lookup finds it (Find, FindWithTag,
// FindObjectOfType, GetComponent and their plural forms) and it gets no further Update,
// LateUpdate, FixedUpdate, trigger contact, scheduled call, routine resumption or Start. Its
// OnDisable and OnDestroy come at the end of the frame, in the order the destroys were asked
// for; the objects destroyed together are freed together once every one of them has heard its
// goodbye (and those destroyed by a goodbye after that, in turn).
//
// Scene loads, at the end of a frame or asynchronously, join one queue in the order asked;
// each runs in turn, so every requested scene is built and the last one asked is the one that
// stays. An asynchronous load never runs in the frame of its request.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process: the most recently constructed one still alive (engines may go
    // in any order).
    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- objects ---
    SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);
    SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    void Destroy(SceneObject* obj);
    void Destroy(Component* c);
    void DontDestroyOnLoad(SceneObject* obj);

    // The first shown component of type T, in creation order. The answer is kept until
    // lookupVersion() moves on, so asking every frame costs a compare.
    template <class T>
    T* FindObjectOfType() const {
        LookupSlot& slot = TypeLookup(LookupTypeId<T>());
        if (slot.version != lookupVersion_) {
            slot.found = nullptr;
            for (auto* c : components_)
                if (c && !c->isDestroyPending() && c->object_->activeInHierarchy())
                    if (auto* t = ComponentAs<T>(c)) {
                        slot.found = t;
                        break;
                    }
            slot.version = lookupVersion_;
        }
        return static_cast<T*>(slot.found);
    }
    // Every shown component of type T, in creation order; kept like FindObjectOfType's answer,
    // so a hit test or a crowd that asks every frame walks the components only after a change.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        ListSlot& slot = TypeList(LookupTypeId<T>());
        if (slot.version != lookupVersion_) {
            slot.found.clear();
            for (auto* c : components_)
                if (c && !c->isDestroyPending() && c->object_->activeInHierarchy())
                    if (auto* t = ComponentAs<T>(c)) slot.found.push_back(t);
            slot.version = lookupVersion_;
        }
        std::vector<T*> out;
        out.reserve(slot.found.size());
        for (void* t : slot.found) out.push_back(static_cast<T*>(t));
        return out;
    }
    SceneObject* FindWithTag(std::string_view tag) const;
    // The shown objects with the tag; with includeInactive the hidden ones too (an object inside
    // a panel that is not open yet), never one whose destroy is pending.
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag,
                                                     bool includeInactive = false) const;
    // A shown object by name, or by path from a root ("Canvas/Panel/Button").
    SceneObject* Find(std::string_view nameOrPath) const;
    std::vector<SceneObject*> RootObjects() const;
    size_t objectCount() const { return objects_.size() - deadObjects_; }

    // Objects built between Begin/EndConstruction get their Awake/OnEnable only when the whole
    // tree is built, so components can find their siblings. Nested calls are fine.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // --- scenes ---
    void RegisterScene(int buildIndex, const std::string& name, std::function<void(Engine&)> build);
    void LoadScene(int buildIndex);  // at the end of this frame
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);  // done in a later frame
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads right now (start-up and tests); the frame order does not apply. Loads already queued
    // were asked first, so they run before it.
    void LoadSceneImmediately(int buildIndex);
    SceneInfo activeScene() const { return active_; }
    SceneInfo FindScene(int buildIndex) const;
    SceneInfo FindScene(const std::string& name) const;
    int sceneCountInBuildSettings() const;

    // --- frames ---
    // One frame with this real frame time (seconds).
    void Step(float realDeltaTime);
    std::function<void()> onDraw;
    // The game is quitting: every live component hears OnApplicationQuit, once per engine
    // (Application::Quit calls it; so does the engine's own teardown, before it destroys).
    void SendApplicationQuit();
    // The quit has been sent: this engine's game is going away.
    bool quitting() const { return quitSent_; }
    // The application pause: the game put away (the tab hidden) or back. Every live component
    // hears OnApplicationPause once per change; while paused the engine runs no frame (Step does
    // nothing, so no time passes for the game), and the first frame after it plays on from where
    // the game stood.
    void SendApplicationPause(bool paused);
    bool applicationPaused() const { return paused_; }
    // The animation phase: animators advance and run their IK pass (set by the animation module).
    void AddAnimationHook(std::function<void(float dt)> hook) {
        animationHooks_.push_back(std::move(hook));
    }

    // --- modules ---
    // Found by a number given to each module type, not by comparing type names: physics asks
    // for its module on every collider's arrival.
    template <class M>
    M& Module() {
        const size_t id = LookupTypeId<M>();
        if (id < moduleById_.size() && moduleById_[id]) return static_cast<M&>(*moduleById_[id]);
        modules_.emplace_back(typeid(M), std::make_unique<M>());
        if (id >= moduleById_.size()) moduleById_.resize(id + 1);
        moduleById_[id] = modules_.back().second.get();
        return static_cast<M&>(*modules_.back().second);
    }

    // Scheduled calls (used by Component).
    struct Scheduled {
        Component* owner;
        std::string name;
        double due;
        float repeat;  // <= 0: once
        std::function<void()> action;
        unsigned long id;
        bool cancelled = false;
    };

  private:
    friend class Component;
    friend class SceneObject;

    struct Running {
        Component* owner;
        Routine::Handle handle;
        unsigned long id;
        bool killed = false;
    };
    std::vector<unsigned long> executing_;  // routines inside resume() right now, innermost last
    struct SceneEntry {
        int buildIndex;
        std::string name;
        std::function<void(Engine&)> build;
    };

    void RegisterComponent(Component* c);
    void ActivateComponent(Component* c);  // Awake/OnEnable as due, queue Start
    void DeactivateComponent(Component* c);
    void PropagateActive(SceneObject& obj, bool parentActive);
    void ResyncDestroyPending(SceneObject& obj);
    void RunStarts();
    void PhysicsStep();
    void RunScheduled();
    void RunRoutines();
    void ResumeRoutine(size_t index);
    void FlushDestroys();
    void DestroyNow(SceneObject* obj);
    void DestroyNow(const std::vector<SceneObject*>& roots);
    // Tearing objects down, in three steps: the subtree of a root as a pre-order list, flagged as
    // dying (leaving out what is dying already, when skipDying); the goodbyes of such a list
    // (every OnDisable, then every OnDestroy); unhooking and freeing lists of them together,
    // each subtree starting at one of `starts`.
    void CollectDying(SceneObject* root, bool skipDying, std::vector<SceneObject*>& out,
                      std::vector<SceneObject*>& stack);
    void SayGoodbye(std::span<const Ref<SceneObject>> refs);
    void Release(const std::vector<Ref<SceneObject>>& refs, const std::vector<size_t>& starts);
    void DestroyComponentNow(Component* c);
    void StopRoutinesOf(Component* c);
    void StopRoutine(unsigned long id);
    void KillRoutine(Running& r);
    void DoLoadScene(int buildIndex);
    void RunQueuedLoads(bool all);
    void CompactComponents();
    void CompactObjects();
    // The per-frame hooks, each with the list of components that may override it.
    enum FrameHook { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kFrameHooks };
    template <class Call>
    void RunFrameHook(FrameHook hook, const char* name, Call call);
    // The component in the slot when its hooks are due (enabled, shown and started).
    const Component* ReadyAt(size_t slot) const {
        return slot < components_.size() && hookReady_[slot] ? components_[slot] : nullptr;
    }
    // Called wherever enabledNotified_ or started_ changes.
    void NoteHookReady(const Component* c) {
        if (c->slot_ < components_.size() && components_[c->slot_] == c)
            hookReady_[c->slot_] = c->enabledNotified_ && c->started_;
    }
    static void Prefetch(const void* p) {
        if (p) __builtin_prefetch(p);
    }
    void CompactHookList(FrameHook hook);
    Coroutine StartRoutine(Component* owner, Routine routine);
    const SceneEntry* SceneByIndex(int i) const;
    const SceneEntry* SceneByName(const std::string& n) const;

    std::vector<std::unique_ptr<SceneObject>>
        objects_;  // creation order, null slots until compaction
    size_t deadObjects_ = 0;
    std::vector<Component*> components_;  // creation order, null slots until compaction
    // For each slot of components_: are its per-frame hooks due, as far as its own flags say
    // (OnEnable heard and Start called)? Read by the frame's walk instead of the component, so
    // the many that are hidden or disabled cost no read from memory.
    std::vector<unsigned char> hookReady_;
    size_t deadSlots_ = 0;
    // For each per-frame hook, the components that may override it, in creation order, so a
    // frame visits only those. Entries are indices into components_, so a destroyed component
    // needs no unlisting (its slot there is null); it leaves when the walk next meets it.
    // Compaction renumbers them.
    struct HookList {
        std::vector<size_t> slots;  // ascending; kLeft once left
        size_t left = 0;
    };
    static constexpr size_t kLeft = static_cast<size_t>(-1);
    HookList hooks_[kFrameHooks];
    std::vector<Component*> pendingActivation_;
    std::vector<Component*> startQueue_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Scheduled> scheduled_;
    std::vector<Running> routines_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules_;
    std::vector<EngineModule*> moduleById_;
    std::vector<std::function<void(float)>> animationHooks_;
    std::vector<SceneEntry> scenes_;
    SceneInfo active_;
    struct LoadRequest {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;  // null for a load at the end of the frame
        long readyFrame;                     // runs at the end of this frame or a later one
    };
    std::vector<LoadRequest> loads_;  // in the order asked
    int constructionDepth_ = 0;

  public:
    // Bumped when components, bodies or parents change; caches keyed on it stay valid otherwise.
    unsigned long structureVersion_ = 0;
    // Moves on whenever the answer of a lookup by type could change: an object or component
    // made or destroyed (from the destroy call on), a parent changed, an object shown or
    // hidden. Lookups kept against it (FindObjectOfType, an animator's rig) are looked up again
    // only then. Enabling a component and changing a tag do not move it: what reads those checks
    // them itself.
    unsigned long lookupVersion() const { return lookupVersion_; }

  private:
    unsigned long lookupVersion_ = 1;  // never 0, the version of an empty cache
    // FindObjectOfType's answers, by a number given to each type on its first lookup.
    struct LookupSlot {
        unsigned long version = 0;
        void* found = nullptr;
    };
    static size_t NextLookupTypeId() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class T>
    static size_t LookupTypeId() {
        static const size_t id = NextLookupTypeId();
        return id;
    }
    LookupSlot& TypeLookup(size_t id) const {
        if (id >= typeLookups_.size()) typeLookups_.resize(id + 1);
        return typeLookups_[id];
    }
    mutable std::vector<LookupSlot> typeLookups_;
    // FindObjectsOfType's answers, by the same numbers.
    struct ListSlot {
        unsigned long version = 0;
        std::vector<void*> found;
    };
    ListSlot& TypeList(size_t id) const {
        if (id >= typeLists_.size()) typeLists_.resize(id + 1);
        return typeLists_[id];
    }
    mutable std::vector<ListSlot> typeLists_;
    // FindWithTag's last answers, for the few tags asked most.
    struct TagLookup {
        std::string tag;
        unsigned long version = 0;
        unsigned long tags = 0;
        SceneObject* found = nullptr;
    };
    static constexpr size_t kTagLookups = 8;
    mutable std::vector<TagLookup> tagLookups_;
    double fixedAccumulator_ = 0;
    unsigned long nextId_ = 1;
    bool inFrame_ = false;
    bool loading_ = false;  // inside DoLoadScene
    bool quitSent_ = false;
    bool paused_ = false;
};
