#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>
#include <tuple>
#include <type_traits>
#include <unordered_set>

#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"

namespace {
Engine* g_current = nullptr;

// Frame times arrive as floats: five frames of 0.02 s sum to a hair under 0.1 s. Waits and
// scheduled calls count as due within this margin so they land on the frame designers expect.
constexpr double kTimeEpsilon = 1e-5;

// OnDestroy hooks may spawn objects while a scene goes away; those go too, for this many rounds.
constexpr int kUnloadRounds = 8;

// A failing hook is logged and the frame goes on, as one broken component must not stop the
// game.
template <class F>
void Guarded(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of '" + (c ? c->gameObject().name : "?") + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + hook + " of '" + (c ? c->gameObject().name : "?") + "'");
    }
}
}  // namespace

Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
    SendApplicationQuit();
    // Teardown as at quit: every object is disabled and destroyed, including any a goodbye hook
    // spawned on the way out (a few rounds, so a hook that always spawns cannot hold us here).
    for (int round = 0; round < kUnloadRounds && !objects_.empty(); ++round) DestroyNow(RootObjects());
    for (size_t i = 0; i < routines_.size(); ++i) KillRoutine(routines_[i]);
    routines_.clear();
    if (g_current == this) g_current = previous_;
}

void Engine::SendApplicationQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && !c->destroyPending_)
            Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("No engine is running");
        std::terminate();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject* obj = objects_.back().get();
    obj->objectIndex_ = objects_.size() - 1;
    obj->sceneHandle_ = active_.buildIndex;
    if (parent) {
        obj->transform_.parent_ = parent;
        parent->children_.push_back(&obj->transform_);
        obj->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
        obj->persistent_ = parent->gameObject().persistent_;
    }
    ++structureVersion_;
    return obj;
}

SceneObject* Engine::Instantiate(const Template& t, Transform* parent) {
    BeginConstruction();
    SceneObject* root = CreateObject(t.name + "(Clone)", parent);
    if (t.build) {
        try {
            t.build(*root);
        } catch (const std::exception& e) {
            Log::Error("Building template '" + t.name + "' failed: " + e.what());
        }
    }
    EndConstruction();
    return root;
}

SceneObject* Engine::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    BeginConstruction();
    SceneObject* root = Instantiate(t, parent);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    EndConstruction();
    return root;
}

void Engine::EndConstruction() {
    if (constructionDepth_ > 0) --constructionDepth_;
    if (constructionDepth_ > 0) return;
    while (!pendingActivation_.empty()) {
        auto batch = std::move(pendingActivation_);
        pendingActivation_.clear();
        for (Component* c : batch)
            if (!c->destroyPending_ && c->object_->activeInHierarchy()) ActivateComponent(c);
    }
}

void Engine::RegisterComponent(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
    ++structureVersion_;
    // Added from a hook of an object that is being torn down right now: it goes with the object
    // and never wakes, so nothing it would start (routines, contacts) outlives it.
    if (c->object_->dying_) {
        c->destroyPending_ = true;
        return;
    }
    if (!c->object_->activeInHierarchy()) return;
    if (constructionDepth_ > 0)
        pendingActivation_.push_back(c);
    else
        ActivateComponent(c);
}

void Engine::ActivateComponent(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    if (c->destroyPending_ || !c->object_->activeInHierarchy()) return;
    if (c->enabled_ && !c->enabledNotified_) {
        c->enabledNotified_ = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
    if (c->enabled_ && c->enabledNotified_ && !c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (!c->enabledNotified_) return;
    c->enabledNotified_ = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::PropagateActive(SceneObject& obj, bool parentActive) {
    bool now = parentActive && obj.activeSelf_;
    if (now == obj.activeInHierarchy_) return;
    // Flip the whole subtree first, then call the hooks, so a hook sees a consistent hierarchy.
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> stack{&obj};
    obj.activeInHierarchy_ = now;
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        changed.push_back(o);
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it) {
            SceneObject& ch = (*it)->gameObject();
            bool chNow = now && ch.activeSelf_;
            if (chNow != ch.activeInHierarchy_) {
                ch.activeInHierarchy_ = chNow;
                stack.push_back(&ch);
            }
        }
    }
    for (SceneObject* o : changed) {
        if (o->activeInHierarchy_ != now) continue;  // a hook flipped it back
        for (size_t i = 0; i < o->components_.size(); ++i) {
            // A hook flipped the object back; that nested change has dealt with every component.
            if (o->activeInHierarchy_ != now) break;
            Component* c = o->components_[i].get();
            if (c->destroyPending_) continue;
            if (now) {
                if (constructionDepth_ > 0)
                    pendingActivation_.push_back(c);
                else
                    ActivateComponent(c);
            } else {
                StopRoutinesOf(c);  // routines end when their object is hidden
                DeactivateComponent(c);
            }
        }
    }
}

void Engine::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyPending_) return;
    std::vector<SceneObject*> stack{obj};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto* ch : o->transform_.children_) stack.push_back(&ch->gameObject());
    }
    destroyQueue_.push_back(obj);
}

// After a re-parent: a pending destroy takes the tree as it is at the end of the frame, so a
// subtree moved away from a doomed parent is no longer doomed (unless destroyed itself), and one
// moved under a doomed parent now is.
void Engine::ResyncDestroyPending(SceneObject& obj) {
    Transform* p = obj.transform_.parent_;
    // An object torn down right now keeps its flags; a parent torn down right now orphans it.
    const bool inherited = p && p->gameObject().destroyPending_ && !p->gameObject().dying_;
    if (obj.dying_ || (!obj.destroyPending_ && !inherited)) return;
    auto queued = [this](SceneObject* o) { return std::find(destroyQueue_.begin(), destroyQueue_.end(), o) != destroyQueue_.end(); };
    std::vector<std::pair<SceneObject*, bool>> stack{{&obj, inherited}};
    while (!stack.empty()) {
        auto [o, fromParent] = stack.back();
        stack.pop_back();
        o->destroyPending_ = fromParent || queued(o);
        for (auto* ch : o->transform_.children_) stack.emplace_back(&ch->gameObject(), o->destroyPending_);
    }
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    componentDestroyQueue_.push_back(c);
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    SceneObject* root = &obj->transform_.root()->gameObject();
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->persistent_ = true;
        o->sceneHandle_ = -1;
        for (auto* ch : o->transform_.children_) stack.push_back(&ch->gameObject());
    }
}

void Engine::FlushDestroys() {
    // OnDestroy may destroy more: loop until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps;
        for (Component* c : componentDestroyQueue_) comps.emplace_back(c);
        componentDestroyQueue_.clear();
        for (auto& c : comps)
            if (c) DestroyComponentNow(c.get());
        std::vector<Ref<SceneObject>> objs;
        for (SceneObject* o : destroyQueue_) objs.emplace_back(o);
        destroyQueue_.clear();
        for (auto& o : objs)
            if (o) DestroyNow(o.get());
    }
}

void Engine::DestroyComponentNow(Component* c) {
    c->destroyPending_ = true;
    StopRoutinesOf(c);
    DeactivateComponent(c);
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    for (auto& s : scheduled_)
        if (s.owner == c) s.cancelled = true;
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        components_[c->slot_] = nullptr;
        ++deadSlots_;
    }
    auto scrub = [c](std::vector<Component*>& v) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); };
    scrub(startQueue_);
    scrub(pendingActivation_);
    scrub(componentDestroyQueue_);
    auto& list = c->object_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            std::unique_ptr<Component> keep = std::move(*it);
            list.erase(it);
            keep.reset();
            break;
        }
    ++structureVersion_;
}

void Engine::DestroyNow(SceneObject* obj) { DestroyNow(std::vector<SceneObject*>{obj}); }

void Engine::DestroyNow(const std::vector<SceneObject*>& roots) {
    // Pre-order list of the subtrees. One batch for a whole scene keeps an unload linear.
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        o->dying_ = true;
        all.push_back(o);
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    std::vector<Ref<SceneObject>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (r)
            for (size_t i = 0; i < r->components_.size(); ++i) {
                Component* c = r->components_[i].get();
                c->destroyPending_ = true;
                StopRoutinesOf(c);
                DeactivateComponent(c);
            }
    for (auto& r : refs)
        if (r)
            for (size_t i = 0; i < r->components_.size(); ++i) {
                Component* c = r->components_[i].get();
                if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
    // Nothing may keep pointing at what is freed below.
    std::unordered_set<const SceneObject*> doomed;
    for (auto& r : refs)
        if (r) doomed.insert(r.get());
    for (auto& sc : scheduled_)
        if (!sc.cancelled && doomed.count(sc.owner->object_)) sc.cancelled = true;
    auto gone = [&doomed](Component* c) { return doomed.count(c->object_) > 0; };
    for (auto* queue : {&startQueue_, &pendingActivation_, &componentDestroyQueue_})
        queue->erase(std::remove_if(queue->begin(), queue->end(), gone), queue->end());
    // Children first, so no transform outlives its parent.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        SceneObject* o = it->get();
        if (!o) continue;
        for (auto& cp : o->components_) {
            Component* c = cp.get();
            if (c->slot_ < components_.size() && components_[c->slot_] == c) {
                components_[c->slot_] = nullptr;
                ++deadSlots_;
            }
        }
        for (auto* ch : o->transform_.children_) ch->parent_ = nullptr;
        o->transform_.children_.clear();
        o->transform_.DetachFromParent();
        // Swap-remove by the stored index.
        const size_t at = o->objectIndex_;
        if (at < objects_.size() && objects_[at].get() == o) {
            std::unique_ptr<SceneObject> keep = std::move(objects_[at]);
            if (at + 1 != objects_.size()) {
                objects_[at] = std::move(objects_.back());
                objects_[at]->objectIndex_ = at;
            }
            objects_.pop_back();
        }
    }
    ++structureVersion_;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform_.parent_) out.push_back(o.get());
    // Creation order is lost by swap-removal; roots are few, sort them by age for stable walks.
    return out;
}

SceneObject* Engine::Find(std::string_view path) const {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (auto& o : objects_)
            if (o->activeInHierarchy_ && !o->destroyPending_ && o->name == path) return o.get();
        return nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    for (auto& o : objects_)
        if (!o->transform_.parent_ && o->name == rootName && !o->destroyPending_)
            if (Transform* t = o->transform_.Find(path.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, const std::string& name, std::function<void(Engine&)> build) {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) {
            s.name = name;
            s.build = std::move(build);
            return;
        }
    scenes_.push_back({buildIndex, name, std::move(build)});
}

const Engine::SceneEntry* Engine::SceneByIndex(int i) const {
    for (auto& s : scenes_)
        if (s.buildIndex == i) return &s;
    return nullptr;
}

const Engine::SceneEntry* Engine::SceneByName(const std::string& n) const {
    for (auto& s : scenes_)
        if (s.name == n) return &s;
    return nullptr;
}

SceneInfo Engine::FindScene(int buildIndex) const {
    auto* s = SceneByIndex(buildIndex);
    return s ? SceneInfo{s->buildIndex, s->name} : SceneInfo{};
}

SceneInfo Engine::FindScene(const std::string& name) const {
    auto* s = SceneByName(name);
    return s ? SceneInfo{s->buildIndex, s->name} : SceneInfo{};
}

int Engine::sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }

void Engine::LoadScene(int buildIndex) {
    if (!SceneByIndex(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not registered");
        return;
    }
    requestedLoad_ = buildIndex;
}

void Engine::LoadScene(const std::string& name) {
    auto* s = SceneByName(name);
    if (!s) {
        Log::Error("Scene '" + name + "' couldn't be loaded: not registered");
        return;
    }
    requestedLoad_ = s->buildIndex;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneByIndex(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not registered");
        return op;  // never done, as the engine would leave it
    }
    // Never in the frame of the request; a request between frames counts as the next frame's.
    asyncLoads_.push_back({buildIndex, op, Time::s.frameCount + (inFrame_ ? 0 : 1)});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto* s = SceneByName(name);
    if (!s) {
        Log::Error("Scene '" + name + "' couldn't be loaded: not registered");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(s->buildIndex);
}

void Engine::LoadSceneImmediately(int buildIndex) {
    // Asked for from a hook of a load under way (an OnDestroy of the old scene, a builder or an
    // Awake of the new one): loading inside it would tear down the same objects again. It goes
    // after, at the end of the next frame.
    if (loading_) {
        LoadScene(buildIndex);
        return;
    }
    DoLoadScene(buildIndex);
}

void Engine::DoLoadScene(int buildIndex) {
    const SceneEntry* entry = SceneByIndex(buildIndex);
    if (!entry) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not registered");
        return;
    }
    loading_ = true;
    // Objects spawned by the old scene's OnDestroy hooks belong to it and go with it.
    for (int round = 0; round < kUnloadRounds; ++round) {
        std::vector<SceneObject*> doomed;
        for (auto& o : objects_)
            if (!o->transform_.parent_ && !o->persistent_) doomed.push_back(o.get());
        if (doomed.empty()) break;
        DestroyNow(doomed);
        FlushDestroys();
    }
    CompactComponents();
    active_ = {entry->buildIndex, entry->name};
    auto build = entry->build;  // the builder may register scenes
    BeginConstruction();
    try {
        if (build) build(*this);
    } catch (const std::exception& e) {
        Log::Error("Building scene '" + active_.name + "' failed: " + e.what());
    }
    EndConstruction();
    loading_ = false;
}

// ---------------------------------------------------------------- frame

void Engine::Step(float realDeltaTime) {
    if (realDeltaTime < 0) realDeltaTime = 0;
    inFrame_ = true;
    auto& t = Time::s;
    t.frameCount++;
    t.unscaledDeltaTime = realDeltaTime;
    t.deltaTime = std::min(realDeltaTime, Time::kMaximumDeltaTime) * t.timeScale;
    t.unscaledTimeD += realDeltaTime;
    t.timeD += t.deltaTime;
    t.unscaledTime = static_cast<float>(t.unscaledTimeD);
    t.time = static_cast<float>(t.timeD);

    Input::Latch();
    RunStarts();

    fixedAccumulator_ += t.deltaTime;
    const double fixed = t.fixedDeltaTime;
    float frameDelta = t.deltaTime;
    while (fixed > 0 && fixedAccumulator_ + 1e-7 >= fixed) {
        fixedAccumulator_ -= fixed;
        t.deltaTime = t.fixedDeltaTime;
        PhysicsStep();
    }
    t.deltaTime = frameDelta;

    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledNotified_ && c->started_ && !c->noUpdate_ && !c->destroyPending_)
            Guarded(c, "Update", [c] { c->Update(); });
    }
    RunScheduled();
    MainThread::Pump();
    RunRoutines();
    for (size_t i = 0; i < animationHooks_.size(); ++i) animationHooks_[i](t.deltaTime);
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledNotified_ && c->started_ && !c->noLateUpdate_ && !c->destroyPending_)
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    FlushDestroys();
    if (requestedLoad_ >= 0) {
        int idx = requestedLoad_;
        requestedLoad_ = -1;
        DoLoadScene(idx);
    }
    if (!asyncLoads_.empty() && asyncLoads_.front().requestedFrame < t.frameCount) {
        AsyncLoad load = asyncLoads_.front();
        asyncLoads_.erase(asyncLoads_.begin());
        DoLoadScene(load.buildIndex);
        load.op->progress = 1;
        load.op->isDone = true;
    }
    if (deadSlots_ > 64 && deadSlots_ * 4 > components_.size()) CompactComponents();
    inFrame_ = false;
    if (onDraw) onDraw();
}

void Engine::CompactComponents() {
    if (deadSlots_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r)
        if (components_[r]) {
            components_[r]->slot_ = w;
            components_[w++] = components_[r];
        }
    components_.resize(w);
    deadSlots_ = 0;
}

void Engine::RunStarts() {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (!c || c->destroyPending_) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enabledNotified_) continue;
        c->started_ = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
}

void Engine::PhysicsStep() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledNotified_ && c->started_ && !c->noFixedUpdate_ && !c->destroyPending_)
            Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
    DetectTriggers();
    DetectTriggers2D();
}

// ---------------------------------------------------------------- triggers

void Engine::RegisterCollider(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Engine::UnregisterCollider(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [c](const Contact& k) { return k.a == c || k.b == c; }),
                    contacts_.end());
}

void Engine::RegisterCollider2D(Collider2D* c) {
    if (std::find(colliders2D_.begin(), colliders2D_.end(), c) == colliders2D_.end()) colliders2D_.push_back(c);
}

void Engine::UnregisterCollider2D(Collider2D* c) {
    colliders2D_.erase(std::remove(colliders2D_.begin(), colliders2D_.end(), c), colliders2D_.end());
    contacts2D_.erase(
        std::remove_if(contacts2D_.begin(), contacts2D_.end(), [c](const Contact& k) { return k.a == c || k.b == c; }),
        contacts2D_.end());
}

namespace {
// Sends a contact to the components of the collider's object and of its body's object.
template <class C, class F>
void NotifyContact(C* self, Component* body, F&& call) {
    auto send = [&](SceneObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* comp = o.components()[i].get();
            if (comp->isActiveAndEnabled()) call(comp);
        }
    };
    send(self->gameObject());
    if (body && &body->gameObject() != &self->gameObject()) send(body->gameObject());
}

struct Bounds {
    Vector3 c;
    float r;
};

Bounds BoundingSphere(const Collider& col) {
    const Transform& t = col.transform();
    Vector3 s = t.lossyScale();
    float m = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    float r = 0;
    switch (col.shape()) {
        case Collider::Shape::Sphere: r = static_cast<const SphereCollider&>(col).radius; break;
        case Collider::Shape::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(col);
            r = std::max(cc.radius, cc.height * 0.5f);
            break;
        }
        case Collider::Shape::Box: r = static_cast<const BoxCollider&>(col).size.Magnitude() * 0.5f; break;
    }
    return {t.TransformPoint(col.center), r * m};
}
}  // namespace

namespace {
// One physics step of contacts for one kind of collider (3D volumes or UI-space areas).
// `Shape` caches what the overlap test needs of a collider for this step; `Near` is a cheap
// reject, `Overlap` the exact test. A contact keeps the orientation it began with, so its exit
// calls come in the same order as its enter calls.
template <class C, class Shape, class Contact, class ShapeFn, class NearFn, class OverlapFn, class EnterFn, class ExitFn>
void StepContacts(const std::vector<C*>& colliders, std::vector<Contact>& contacts, ShapeFn shapeOf, NearFn isNear,
                  OverlapFn overlaps, EnterFn enter, ExitFn exit) {
    if (colliders.empty() && contacts.empty()) return;
    using Body = std::remove_pointer_t<decltype(colliders.front()->attachedRigidbody())>;
    struct Live {
        C* c;
        Body* body;
        Shape shape;
    };
    static thread_local std::vector<Live> live;  // reused: no allocation per physics step
    live.clear();
    for (C* c : colliders)
        if (c->isActiveAndEnabled()) live.push_back({c, c->attachedRigidbody(), shapeOf(*c)});
    for (auto& k : contacts) k.seen = false;
    std::vector<std::tuple<Ref<C>, Ref<C>, Component*, Component*>> began;
    for (auto& a : live) {
        if (!a.body) continue;
        for (auto& b : live) {
            if (&a == &b || b.body == a.body) continue;
            if (b.body && b.c < a.c) continue;  // body-body pairs once
            if (!a.c->isTrigger && !b.c->isTrigger) continue;
            if (!isNear(a.shape, b.shape) || !overlaps(*a.c, *b.c, a.shape, b.shape)) continue;
            auto it = std::find_if(contacts.begin(), contacts.end(), [&](const Contact& k) {
                return (k.a == a.c && k.b == b.c) || (k.a == b.c && k.b == a.c);
            });
            if (it != contacts.end()) {
                it->seen = true;
            } else {
                contacts.push_back({a.c, b.c, true});
                began.emplace_back(a.c, b.c, a.body, b.body);
            }
        }
    }
    std::vector<std::pair<Ref<C>, Ref<C>>> ended;
    auto isLive = [](C* c) { return std::any_of(live.begin(), live.end(), [c](const Live& l) { return l.c == c; }); };
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (it->seen) {
            ++it;
            continue;
        }
        auto* a = static_cast<C*>(it->a);
        auto* b = static_cast<C*>(it->b);
        if (isLive(a) && isLive(b)) ended.emplace_back(a, b);  // a side that went away sends no exit
        it = contacts.erase(it);
    }
    // Calls go out after the contact lists are settled; a call may hide or destroy either side.
    for (auto& [a, b, ab, bb] : began) {
        if (a && b) NotifyContact(a.get(), ab, [&](Component* comp) { enter(comp, *b.get()); });
        if (a && b) NotifyContact(b.get(), bb, [&](Component* comp) { enter(comp, *a.get()); });
    }
    for (auto& [a, b] : ended) {
        if (a && b) NotifyContact(a.get(), a->attachedRigidbody(), [&](Component* comp) { exit(comp, *b.get()); });
        if (a && b) NotifyContact(b.get(), b->attachedRigidbody(), [&](Component* comp) { exit(comp, *a.get()); });
    }
}
}  // namespace

void Engine::DetectTriggers() {
    StepContacts<Collider, Bounds>(
        colliders_, contacts_, BoundingSphere,
        [](const Bounds& a, const Bounds& b) {
            float rr = a.r + b.r;
            return (a.c - b.c).SqrMagnitude() <= rr * rr;
        },
        [](const Collider& a, const Collider& b, const Bounds&, const Bounds&) { return CollidersOverlap(a, b); },
        [](Component* comp, Collider& other) { Guarded(comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(other); }); },
        [](Component* comp, Collider& other) { Guarded(comp, "OnTriggerExit", [&] { comp->OnTriggerExit(other); }); });
}

void Engine::DetectTriggers2D() {
    StepContacts<Collider2D, Rect>(
        colliders2D_, contacts2D_, [](const Collider2D& c) { return c.WorldRect(); },
        [](const Rect& a, const Rect& b) { return a.Overlaps(b); },
        [](const Collider2D&, const Collider2D&, const Rect&, const Rect&) { return true; },
        [](Component* comp, Collider2D& other) { Guarded(comp, "OnTriggerEnter2D", [&] { comp->OnTriggerEnter2D(other); }); },
        [](Component* comp, Collider2D& other) { Guarded(comp, "OnTriggerExit2D", [&] { comp->OnTriggerExit2D(other); }); });
}

// ---------------------------------------------------------------- scheduled calls

void Engine::RunScheduled() {
    if (scheduled_.empty()) return;
    const double now = Time::s.timeD;
    const unsigned long lastId = nextId_;  // calls scheduled from here on wait for a later frame
    std::vector<size_t> due;
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        auto& s = scheduled_[i];
        if (!s.cancelled && s.id < lastId && s.due <= now + kTimeEpsilon) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return scheduled_[a].due != scheduled_[b].due ? scheduled_[a].due < scheduled_[b].due
                                                      : scheduled_[a].id < scheduled_[b].id;
    });
    // Calls made from here on only append, and nothing is removed before the sweep below, so the
    // indices stay good (and looking each one up by id would make a busy frame quadratic).
    for (size_t i : due) {
        Scheduled& s = scheduled_[i];
        if (s.cancelled || s.owner->destroyPending_) continue;  // cancelled by an earlier call
        Component* owner = s.owner;
        std::function<void()> action = s.action;  // the list may move while it runs
        const std::string hook = "Invoke " + s.name;
        if (s.repeat > 0)
            s.due += s.repeat;
        else
            s.cancelled = true;
        Guarded(owner, hook.c_str(), [&] { action(); });
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), [](const Scheduled& s) { return s.cancelled; }),
                     scheduled_.end());
}

// ---------------------------------------------------------------- routines

Coroutine Engine::StartRoutine(Component* owner, Routine routine, Routine::Handle) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner->object_->activeInHierarchy() || owner->destroyPending_) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner->object_->name + "' is inactive!");
        h.destroy();
        return {};
    }
    h.promise().owner = owner;
    unsigned long id = nextId_++;
    auto done = h.promise().done;
    routines_.push_back({owner, h, id, {}});
    ResumeRoutine(routines_.size() - 1);
    return {id, done};
}

void Engine::ResumeRoutine(size_t index) {
    Routine::Handle h = routines_[index].handle;
    unsigned long id = routines_[index].id;
    h.promise().wait = Routine::Wait::None;
    h.promise().lastResumedFrame = Time::s.frameCount;
    executing_.push_back(id);
    h.resume();
    executing_.pop_back();
    // Routines are only appended while one runs (removal waits for the end of RunRoutines), so
    // the entry is still at its index even if the list moved.
    if (index >= routines_.size() || routines_[index].id != id) return;
    Running& r = routines_[index];
    if (!r.killed && !h.done()) return;
    if (h.done() && h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error("Exception in a routine of '" + r.owner->object_->name + "': " + e.what());
        } catch (...) {
            Log::Error("Exception in a routine of '" + r.owner->object_->name + "'");
        }
    }
    r.killed = false;
    KillRoutine(r);
}

void Engine::RunRoutines() {
    const size_t n = routines_.size();
    const long frame = Time::s.frameCount;
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h || routines_[i].killed) continue;
        auto& p = h.promise();
        if (p.lastResumedFrame >= frame) continue;  // started or resumed this frame already
        bool ready = false;
        switch (p.wait) {
            case Routine::Wait::None:
            case Routine::Wait::NextFrame: ready = true; break;
            case Routine::Wait::Scaled: ready = Time::s.timeD + kTimeEpsilon >= p.wakeAt; break;
            case Routine::Wait::Realtime: ready = Time::s.unscaledTimeD + kTimeEpsilon >= p.wakeAt; break;
            case Routine::Wait::Until: {
                // The test runs inside the routine's frame: if it hides or stops its own routine,
                // the frame must outlive the call, so it counts as running meanwhile.
                Component* owner = routines_[i].owner;
                executing_.push_back(routines_[i].id);
                Guarded(owner, "routine wait", [&] { ready = !p.until || p.until(); });
                executing_.pop_back();
                if (routines_[i].killed) {
                    routines_[i].killed = false;
                    KillRoutine(routines_[i]);
                    continue;
                }
                break;
            }
            case Routine::Wait::Child: ready = !p.childDone || *p.childDone; break;
        }
        if (ready) ResumeRoutine(i);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.handle; }),
                    routines_.end());
}

void Engine::KillRoutine(Running& r) {
    if (!r.handle) return;
    if (std::find(executing_.begin(), executing_.end(), r.id) != executing_.end()) {
        r.killed = true;  // finished once its current resume returns
        return;
    }
    // Let go of the entry before the frame goes: its locals' destructors may stop or start
    // routines, which must neither find it again nor be hurt by the list moving.
    Routine::Handle h = r.handle;
    r.handle = {};
    *h.promise().done = true;
    h.destroy();
}

void Engine::StopRoutinesOf(Component* c) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == c) KillRoutine(routines_[i]);
}

void Engine::StopRoutine(unsigned long id) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].id == id) KillRoutine(routines_[i]);
}

void Routine::await_suspend(Handle parent) {
    Component* owner = parent.promise().owner;
    parent.promise().wait = Wait::Child;
    Handle child = h_;
    parent.promise().childDone = child ? child.promise().done : nullptr;
    if (owner) owner->StartCoroutine(std::move(*this));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::Wait::Scaled;
    h.promise().wakeAt = Time::s.timeD + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::Wait::Realtime;
    h.promise().wakeAt = Time::s.unscaledTimeD + seconds;
}
