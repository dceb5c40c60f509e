#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "game/tween/Ease.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"

class TweenManager;

// The game's own tween: moves one float from start to end over maxTime seconds after delay
// seconds, and reports through callbacks. It has no target; OnUpdate applies the value. Without
// OnUpdate it is a timer for OnComplete.
//
// Owned by the scene's TweenManager while it runs, and jointly by any caller that keeps the
// pointer (to Stop it early). Creating one registers it; it runs from the manager's next update.
//
//     EventTween::Create()->SetStart(0).SetEnd(1).SetTime(0.3f).SetEase(Ease::OutQuad)
//         .SetOnUpdate([img](float v, float) { img->alpha = v; });
class EventTween {
    struct Key {
        explicit Key() = default;
    };

  public:
    using Callback = std::function<void()>;
    using UpdateCallback =
        std::function<void(float v, float t)>;  // eased value, seconds since the delay

    // What every step reads comes first and together, so a frame of many tweens touches as few
    // cache lines as it can.
    float currentTime = 0;
    float delay = 0;
    float maxTime = 1;
    float start = 0;
    float end = 1;
    Ease ease = Ease::None;
    bool ignoreGameSpeed = false;

  private:
    bool listed_ = false;  // in its manager's list
  public:
    UpdateCallback OnUpdate;
    Callback OnStart;
    Callback OnComplete;
    std::optional<AnimationCurve> customEase;

    // A new tween, registered with the active scene's manager (made on demand).
    static std::shared_ptr<EventTween> Create();
    explicit EventTween(Key) {}
    EventTween(const EventTween&) = delete;
    EventTween& operator=(const EventTween&) = delete;

    EventTween& SetStart(float value) {
        start = value;
        return *this;
    }
    EventTween& SetEnd(float value) {
        end = value;
        return *this;
    }
    EventTween& SetTime(float value) {
        maxTime = value;
        return *this;
    }
    EventTween& SetDelay(float value) {
        delay = value;
        return *this;
    }
    EventTween& SetEase(Ease value) {
        ease = value;
        return *this;
    }
    EventTween& SetCustomEase(AnimationCurve value) {
        customEase = std::move(value);
        return *this;
    }
    EventTween& SetOnStart(Callback callback) {
        OnStart = std::move(callback);
        return *this;
    }
    EventTween& SetOnUpdate(UpdateCallback callback) {
        OnUpdate = std::move(callback);
        return *this;
    }
    EventTween& SetOnComplete(Callback callback) {
        OnComplete = std::move(callback);
        return *this;
    }
    EventTween& SetIgnoreGameSpeed(bool value) {
        ignoreGameSpeed = value;
        return *this;
    }

    // The eased value at normalised time nTime.
    float GetValue(float nTime) const;

    // Leaves the manager's list at once, with no callback. Nothing happens when it is not in it.
    void Stop();

    // One step; the manager calls it once per frame.
    void Update();

    // The manager this tween runs in; empty once it is gone (a scene change), and then the tween
    // never runs again.
    TweenManager* manager() const { return manager_.get(); }

  private:
    friend class TweenManager;
    void Step();
    Ref<TweenManager> manager_;
};
