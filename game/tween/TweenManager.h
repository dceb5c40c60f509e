#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EventTween;

// Runs every EventTween of the active scene, once per frame. Its scene object ("TweenManager")
// is made by the scene's first tween and is an ordinary object of that scene: a scene load
// destroys it with all its tweens, without their completion callbacks, and the next scene's
// first tween makes a new one.
class TweenManager : public Component {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    // The current manager; reads empty once its object is destroyed.
    static Ref<TweenManager> instance;

    std::vector<std::shared_ptr<EventTween>> tweens;  // creation order
    bool debug = false;                               // log the tweens stopped by an error

    TweenManager();
    ~TweenManager() override;

    void Awake() override;
    void Update() override;

    // The manager a new tween joins: instance, or a new one on a fresh "TweenManager" object of
    // the active scene. Null only when no engine is running.
    static TweenManager* Obtain();

    // Appends; the tween is first updated in the next walk.
    void Add(std::shared_ptr<EventTween> tween);
    // Takes the tween out of the list; false when it is not in it.
    bool Remove(const EventTween* tween);

  private:
    // While walking, removed tweens park here so the one being stepped stays alive until the
    // walk is over.
    std::vector<std::shared_ptr<EventTween>> removed_;
    bool walking_ = false;
    size_t walkIndex_ = 0;
};
