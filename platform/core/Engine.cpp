#include "platform/core/Engine.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "platform/core/EngineInternal.h"
#include "platform/core/Input.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"

using namespace engine_detail;

namespace {
// Every live engine, oldest first; the current one is the newest. A list rather than a chain
// through the engines, so one torn down out of order leaves nothing pointing at it.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine() {
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    SendApplicationQuit();
    // Teardown as at quit: every object is disabled and destroyed, including any a goodbye hook
    // spawned on the way out (a few rounds, so a hook that always spawns cannot hold us here).
    for (int round = 0; round < kUnloadRounds && objectCount() > 0; ++round)
        DestroyNow(RootObjects());
    for (size_t i = 0; i < routines_.size(); ++i) KillRoutine(routines_[i]);
    routines_.clear();
    modules_.clear();
    std::erase(LiveEngines(), this);
}

void Engine::SendApplicationQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && !c->destroyPending_)
            Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

void Engine::SendApplicationPause(bool paused) {
    if (paused == paused_ || quitSent_) return;
    paused_ = paused;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && !c->destroyPending_)
            Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

Engine& Engine::Current() {
    Engine* current = CurrentOrNull();
    if (!current) {
        Log::Error("No engine is running");
        std::terminate();
    }
    return *current;
}

Engine* Engine::CurrentOrNull() {
    return LiveEngines().empty() ? nullptr : LiveEngines().back();
}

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
    ++lookupVersion_;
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

SceneObject* Engine::Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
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
    hookReady_.push_back(0);
    const bool notOverridden[kFrameHooks] = {c->noFixedUpdate_, c->noUpdate_, c->noLateUpdate_};
    for (int h = 0; h < kFrameHooks; ++h)
        if (!notOverridden[h]) hooks_[h].slots.push_back(c->slot_);
    ++structureVersion_;
    ++lookupVersion_;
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
        NoteHookReady(c);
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
    NoteHookReady(c);
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::PropagateActive(SceneObject& obj, bool parentActive) {
    bool now = parentActive && obj.activeSelf_;
    if (now == obj.activeInHierarchy_) return;
    // Flip the whole subtree first, then call the hooks, so a hook sees a consistent hierarchy.
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> stack{&obj};
    obj.activeInHierarchy_ = now;
    ++lookupVersion_;
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        changed.push_back(o);
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend();
             ++it) {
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
    ++lookupVersion_;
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
    ++lookupVersion_;
    auto queued = [this](SceneObject* o) {
        return std::find(destroyQueue_.begin(), destroyQueue_.end(), o) != destroyQueue_.end();
    };
    std::vector<std::pair<SceneObject*, bool>> stack{{&obj, inherited}};
    while (!stack.empty()) {
        auto [o, fromParent] = stack.back();
        stack.pop_back();
        o->destroyPending_ = fromParent || queued(o);
        for (auto* ch : o->transform_.children_)
            stack.emplace_back(&ch->gameObject(), o->destroyPending_);
    }
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    ++lookupVersion_;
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
        // Each object, in the order destroyed, hears its goodbyes as if it went alone; then all
        // are freed together, so a parent that loses thousands of children has its list of
        // children compacted once rather than searched once for each of them.
        std::vector<Ref<SceneObject>> batch;
        std::vector<size_t> starts;
        std::vector<SceneObject*> subtree, stack;
        for (auto& o : objs) {
            // Gone already, or going with an object destroyed before it.
            if (!o || o->dying_) continue;
            subtree.clear();
            CollectDying(o.get(), true, subtree, stack);
            starts.push_back(batch.size());
            batch.insert(batch.end(), subtree.begin(), subtree.end());
            SayGoodbye(std::span(batch).subspan(starts.back()));
        }
        Release(batch, starts);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    c->destroyPending_ = true;
    ++lookupVersion_;
    StopRoutinesOf(c);
    DeactivateComponent(c);
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    for (auto& s : scheduled_)
        if (s.owner == c) s.cancelled = true;
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        components_[c->slot_] = nullptr;
        ++deadSlots_;
    }
    auto scrub = [c](std::vector<Component*>& v) {
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    };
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
    ++lookupVersion_;
}

void Engine::DestroyNow(SceneObject* obj) {
    DestroyNow(std::vector<SceneObject*>{obj});
}

void Engine::DestroyNow(const std::vector<SceneObject*>& roots) {
    // One batch for a whole scene keeps an unload linear.
    std::vector<SceneObject*> all, stack;
    for (SceneObject* root : roots) CollectDying(root, false, all, stack);
    std::vector<Ref<SceneObject>> refs(all.begin(), all.end());
    SayGoodbye(refs);
    Release(refs, {0});
}

void Engine::CollectDying(SceneObject* root, bool skipDying, std::vector<SceneObject*>& out,
                          std::vector<SceneObject*>& stack) {
    // Pre-order, as the hooks are called.
    ++lookupVersion_;
    stack.assign(1, root);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        o->dying_ = true;
        out.push_back(o);
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            if (SceneObject& ch = (*it)->gameObject(); !skipDying || !ch.dying_)
                stack.push_back(&ch);
    }
}

void Engine::SayGoodbye(std::span<const Ref<SceneObject>> refs) {
    ++lookupVersion_;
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
}

void Engine::Release(const std::vector<Ref<SceneObject>>& refs, const std::vector<size_t>& starts) {
    // Nothing may keep pointing at what is freed below, the queue of destroys included: a scene
    // that destroys its own objects while it is built and is unloaded before the next frame
    // frees them here, with their destroy still asked for.
    std::unordered_set<const SceneObject*> doomed;
    doomed.reserve(refs.size());
    for (auto& r : refs)
        if (r) doomed.insert(r.get());
    for (auto& sc : scheduled_)
        if (!sc.cancelled && doomed.count(sc.owner->object_)) sc.cancelled = true;
    auto gone = [&doomed](Component* c) { return doomed.count(c->object_) > 0; };
    for (auto* queue : {&startQueue_, &pendingActivation_, &componentDestroyQueue_})
        queue->erase(std::remove_if(queue->begin(), queue->end(), gone), queue->end());
    std::erase_if(destroyQueue_, [&doomed](SceneObject* o) { return doomed.count(o) > 0; });
    // Unhook the batch from the hierarchy before anything is freed. Links inside the batch are
    // just dropped. Each surviving parent that loses children has its list compacted once, in
    // one pass that keeps the survivors' order. A child that is not in the batch (moved here by
    // an OnDestroy) becomes a root.
    std::vector<Transform*> leftParents;
    for (auto& r : refs)
        if (SceneObject* o = r.get()) {
            Transform* p = o->transform_.parent_;
            if (p && !doomed.count(&p->gameObject())) leftParents.push_back(p);
        }
    std::sort(leftParents.begin(), leftParents.end());
    leftParents.erase(std::unique(leftParents.begin(), leftParents.end()), leftParents.end());
    for (Transform* p : leftParents)
        std::erase_if(p->children_, [&doomed](Transform* ch) {
            if (!doomed.count(&ch->gameObject())) return false;
            ch->parent_ = nullptr;
            return true;
        });
    for (auto& r : refs)
        if (SceneObject* o = r.get()) {
            for (auto* ch : o->transform_.children_) {
                ch->parent_ = nullptr;
                if (!ch->owner_.dying_) ch->Invalidate();  // a survivor, now a root
            }
            o->transform_.children_.clear();
        }
    // Children first, so no object outlives its parent: each subtree from its end, the subtrees
    // in the order they were destroyed.
    for (size_t s = 0; s < starts.size(); ++s) {
        const size_t begin = starts[s], end = s + 1 < starts.size() ? starts[s + 1] : refs.size();
        for (size_t i = end; i-- > begin;) {
            SceneObject* o = refs[i].get();
            if (!o) continue;
            for (auto& cp : o->components_) {
                Component* c = cp.get();
                if (c->slot_ < components_.size() && components_[c->slot_] == c) {
                    components_[c->slot_] = nullptr;
                    ++deadSlots_;
                }
            }
            // Freed by the stored index; the slot stays empty until the list is compacted, so
            // the others keep their creation order.
            const size_t at = o->objectIndex_;
            if (at < objects_.size() && objects_[at].get() == o) {
                std::unique_ptr<SceneObject> keep = std::move(objects_[at]);
                ++deadObjects_;
            }
        }
    }
    ++structureVersion_;
    ++lookupVersion_;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    // Asked every frame for the same few tags: the answer is kept until an object is made,
    // destroyed, shown or hidden (lookupVersion) or any tag changes.
    const unsigned long tags = Tag::changes();
    TagLookup* slot = nullptr;
    for (TagLookup& l : tagLookups_)
        if (l.tag == tag) {
            slot = &l;
            break;
        }
    if (!slot) {
        if (tagLookups_.size() >= kTagLookups) tagLookups_.erase(tagLookups_.begin());
        slot = &tagLookups_.emplace_back();
        slot->tag = tag;
    }
    if (slot->version == lookupVersion_ && slot->tags == tags) return slot->found;
    slot->found = nullptr;
    for (auto& o : objects_)
        if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->tag == tag) {
            slot->found = o.get();
            break;
        }
    slot->version = lookupVersion_;
    slot->tags = tags;
    return slot->found;
}

std::vector<SceneObject*> Engine::FindGameObjectsWithTag(std::string_view tag,
                                                         bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && (includeInactive || o->activeInHierarchy_) && !o->destroyPending_ && o->tag == tag)
            out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && !o->transform_.parent_) out.push_back(o.get());
    return out;
}

SceneObject* Engine::Find(std::string_view path) const {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (auto& o : objects_)
            if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->name == path)
                return o.get();
        return nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    for (auto& o : objects_)
        if (o && !o->transform_.parent_ && o->name == rootName && !o->destroyPending_)
            if (Transform* t = o->transform_.Find(path.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy() && !t->gameObject().destroyPending_)
                    return &t->gameObject();
    return nullptr;
}
// ---------------------------------------------------------------- frame

template <class Call>
void Engine::RunFrameHook(FrameHook hook, const char* name, Call call) {
    HookList& list = hooks_[hook];
    // Components added during the walk are not started yet, so the walk can stop short of them.
    const size_t n = list.slots.size();
    size_t i = 0;
    const Component* calling = nullptr;
    // One guard around the walk instead of one around each call (a guarded call is not made
    // inline, and thousands a frame add up): a hook that throws is logged as any guarded one,
    // and the walk goes on from the next component.
    for (;;) {
        try {
            for (; i < n && i < list.slots.size(); ++i) {
                // A frame of thousands of components waits on memory more than on their hooks:
                // the components that will be called a few places on are asked for ahead, then
                // their objects; the others (hidden, disabled, not started) are passed over
                // without a read.
                if (i + 8 < n) Prefetch(ReadyAt(list.slots[i + 8]));
                if (i + 4 < n)
                    if (const Component* ahead = ReadyAt(list.slots[i + 4]))
                        Prefetch(ahead->object_);
                const size_t at = list.slots[i];
                if (at == kLeft) continue;
                Component* c = at < components_.size() ? components_[at] : nullptr;
                if (!c) {
                    // Destroyed: nothing to call from now on.
                    list.slots[i] = kLeft;
                    ++list.left;
                    continue;
                }
                // hookReady_ is enabledNotified_ && started_, kept beside the list of components.
                if (hookReady_[at] && !c->destroyPending_ && !c->object_->destroyPending_) {
                    calling = c;
                    call(c);
                }
            }
            return;
        } catch (...) {
            // Logged by the one guard there is, with the exception thrown again inside it.
            Guarded(calling, name, [] { throw; });
            ++i;
        }
    }
}

void Engine::Step(float realDeltaTime) {
    if (paused_) return;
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

    RunFrameHook(kUpdateHook, "Update", [](Component* c) { c->Update(); });
    RunScheduled();
    MainThread::Pump();
    RunRoutines();
    for (size_t i = 0; i < animationHooks_.size(); ++i) animationHooks_[i](t.deltaTime);
    RunFrameHook(kLateUpdateHook, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    FlushDestroys();
    RunQueuedLoads(false);
    if (deadSlots_ > 64 && deadSlots_ * 4 > components_.size()) CompactComponents();
    if (deadObjects_ > 64 && deadObjects_ * 4 > objects_.size()) CompactObjects();
    for (int h = 0; h < kFrameHooks; ++h)
        if (hooks_[h].left > 64 && hooks_[h].left * 4 > hooks_[h].slots.size())
            CompactHookList(static_cast<FrameHook>(h));
    inFrame_ = false;
    if (onDraw) onDraw();
}

void Engine::CompactComponents() {
    if (deadSlots_ == 0) return;
    // Each hook list is renumbered as it follows the components through, dropping the gone.
    size_t next[kFrameHooks] = {};
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        for (int h = 0; h < kFrameHooks; ++h) {
            auto& slots = hooks_[h].slots;
            size_t& i = next[h];
            while (i < slots.size() && (slots[i] == kLeft || slots[i] < r)) ++i;
            if (i < slots.size() && slots[i] == r) slots[i] = components_[r] ? w : kLeft;
        }
        if (components_[r]) {
            components_[r]->slot_ = w;
            hookReady_[w] = hookReady_[r];
            components_[w++] = components_[r];
        }
    }
    components_.resize(w);
    hookReady_.resize(w);
    deadSlots_ = 0;
    for (int h = 0; h < kFrameHooks; ++h) CompactHookList(static_cast<FrameHook>(h));
}

void Engine::CompactHookList(FrameHook hook) {
    HookList& list = hooks_[hook];
    size_t w = 0;
    for (size_t at : list.slots)
        if (at != kLeft && at < components_.size() && components_[at]) list.slots[w++] = at;
    list.slots.resize(w);
    list.left = 0;
}

void Engine::CompactObjects() {
    if (deadObjects_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r)
        if (objects_[r]) {
            objects_[r]->objectIndex_ = w;
            objects_[w++] = std::move(objects_[r]);
        }
    objects_.resize(w);
    deadObjects_ = 0;
}

void Engine::RunStarts() {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (!c || c->isDestroyPending()) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enabledNotified_) continue;
        c->started_ = true;
        NoteHookReady(c);
        Guarded(c, "Start", [c] { c->Start(); });
    }
}

void Engine::PhysicsStep() {
    RunFrameHook(kFixedUpdateHook, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->AfterFixedUpdate();
}
