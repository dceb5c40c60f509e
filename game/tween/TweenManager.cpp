#include "game/tween/TweenManager.h"

#include "game/tween/EventTween.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

Ref<TweenManager> TweenManager::instance;

namespace {}

TweenManager::TweenManager() {
    // Room for the tweens a busy frame stops, so stopping allocates nothing in steady play.
    removed_.reserve(32);
}

TweenManager::~TweenManager() {
    // Tweens callers still hold must see their manager gone before the list is torn down, so a
    // Stop from a releasing destructor finds nothing to edit.
    MarkDead();
    auto doomed = std::move(tweens);
    tweens.clear();
    doomed.clear();
    removed_.clear();
}

void TweenManager::Awake() {
    instance = this;
}

TweenManager* TweenManager::Obtain() {
    TweenManager* m = instance.get();
    if (m && !m->gameObject().isDestroyPending()) return m;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    SceneObject* obj = engine->CreateObject("TweenManager");
    m = obj->AddComponent<TweenManager>();
    // Awake waits while a scene is being built; the next tween must find this one already.
    instance = m;
    return m;
}

void TweenManager::Add(std::shared_ptr<EventTween> tween) {
    tween->manager_ = this;
    tween->listed_ = true;
    tweens.push_back(std::move(tween));
}

bool TweenManager::Remove(const EventTween* tween) {
    size_t index = tweens.size();
    if (walking_ && walkIndex_ < tweens.size() && tweens[walkIndex_].get() == tween) {
        index = walkIndex_;  // the common case: a tween finishing in its own step
    } else {
        for (size_t i = tweens.size(); i-- > 0;)
            if (tweens[i].get() == tween) {
                index = i;
                break;
            }
    }
    if (index == tweens.size()) return false;
    std::shared_ptr<EventTween> keep = std::move(tweens[index]);
    tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(index));
    keep->manager_.reset();
    keep->listed_ = false;
    if (walking_) {
        // Keep the walk on the tween it is stepping: without this, a stop of an earlier tween
        // shifts the list under the walk and the next index holds a tween already stepped.
        if (index < walkIndex_) --walkIndex_;
        removed_.push_back(std::move(keep));
    }
    return true;
}

void TweenManager::Update() {
    // Backwards, so a tween stopping itself leaves the ones still to come where they are. The
    // length is read again at every step: callbacks may stop any number of tweens. Tweens made
    // during the walk land past the walk and first run next frame.
    walking_ = true;
    size_t i = tweens.size();
    while (i > 0) {
        --i;
        if (i >= tweens.size()) continue;
        walkIndex_ = i;
        tweens[i]->Update();
        i = walkIndex_;
    }
    walking_ = false;
    removed_.clear();
}

void TweenManager::ResetProcessState() {
    TweenManager::instance.reset();
}
