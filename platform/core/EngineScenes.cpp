#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Time.h"

using namespace engine_detail;

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, const std::string& name,
                           std::function<void(Engine&)> build) {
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

int Engine::sceneCountInBuildSettings() const {
    return static_cast<int>(scenes_.size());
}

void Engine::LoadScene(int buildIndex) {
    if (!SceneByIndex(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: not registered");
        return;
    }
    // A request between frames belongs to the next frame. The same load asked again before it
    // ran (by every object of a scene, say) is one load.
    const long ready = Time::frameCount() + (inFrame_ ? 0 : 1);
    if (!loads_.empty() && !loads_.back().op && loads_.back().buildIndex == buildIndex) return;
    loads_.push_back({buildIndex, nullptr, ready});
}

void Engine::LoadScene(const std::string& name) {
    auto* s = SceneByName(name);
    if (!s) {
        Log::Error("Scene '" + name + "' couldn't be loaded: not registered");
        return;
    }
    LoadScene(s->buildIndex);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneByIndex(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: not registered");
        return op;  // never done, as the engine would leave it
    }
    // Never in the frame of the request; a request between frames counts as the next frame's.
    loads_.push_back({buildIndex, op, Time::frameCount() + (inFrame_ ? 1 : 2)});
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
    RunQueuedLoads(true);
    DoLoadScene(buildIndex);
}

void Engine::RunQueuedLoads(bool all) {
    // Only what was asked before this point: a scene whose building asks for another load
    // (itself, say) waits for the next frame instead of looping here.
    const size_t asked = loads_.size();
    size_t done = 0;
    while (done < asked && !loads_.empty() &&
           (all || loads_.front().readyFrame <= Time::frameCount())) {
        LoadRequest load = loads_.front();
        loads_.erase(loads_.begin());
        ++done;
        DoLoadScene(load.buildIndex);
        if (load.op) {
            load.op->progress = 1;
            load.op->isDone = true;
        }
    }
}

void Engine::DoLoadScene(int buildIndex) {
    const SceneEntry* entry = SceneByIndex(buildIndex);
    if (!entry) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: not registered");
        return;
    }
    loading_ = true;
    // Objects spawned by the old scene's OnDestroy hooks belong to it and go with it.
    for (int round = 0; round < kUnloadRounds; ++round) {
        std::vector<SceneObject*> doomed;
        for (auto& o : objects_)
            if (o && !o->transform_.parent_ && !o->persistent_) doomed.push_back(o.get());
        if (doomed.empty()) break;
        DestroyNow(doomed);
        FlushDestroys();
    }
    CompactComponents();
    CompactObjects();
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
