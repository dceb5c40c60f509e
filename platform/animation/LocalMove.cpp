/*
 * Begin only records a move, reusing the object's LocalMove if it has one; Update then takes the
 * start position on its first step, advances the time and lands.
 */
#include "platform/animation/LocalMove.h"

#include <cmath>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

LocalMove* LocalMove::Begin(SceneObject& obj, Vector3 target, float time,
                            std::function<void()> onArrive) {
    LocalMove* move = obj.GetComponent<LocalMove>();
    if (!move) move = obj.AddComponent<LocalMove>();
    move->target_ = target;
    // An infinite time becomes 0 too; with time_ at 0 the first step skips the division in Update
    // and lands.
    move->time_ = std::isfinite(time) && time > 0 ? time : 0.f;
    move->elapsed_ = 0;
    move->moving_ = true;
    move->started_ = false;
    move->onArrive_ = std::move(onArrive);
    return move;
}

void LocalMove::Cancel() {
    moving_ = false;
    onArrive_ = nullptr;
}

void LocalMove::Update() {
    if (!moving_) return;
    Transform& t = transform();
    if (!started_) {
        from_ = t.localPosition();
        started_ = true;
    }
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed_ < time_) {
        t.SetLocalPosition(Vector3::Lerp(from_, target_, elapsed_ / time_));
        return;
    }
    // Exactly on the target, then the landing; the landing may start the next move.
    t.SetLocalPosition(target_);
    moving_ = false;
    // Taken out before the call: a landing that calls Begin on this object sets onArrive_ again,
    // and clearing it afterwards would lose that.
    std::function<void()> landed = std::move(onArrive_);
    onArrive_ = nullptr;
    if (landed) landed();
}
