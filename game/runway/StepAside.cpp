/*
 * Slides an object's local position by an offset and then leaves it alone. Begin reuses a
 * StepAside already on the figure, so two never compete for one position, and the next Update
 * takes the starting point afresh.
 */
#include "game/runway/StepAside.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

StepAside* StepAside::Begin(SceneObject& figure, Vector3 offset, float seconds) {
    StepAside* step = figure.GetComponent<StepAside>();
    if (!step) step = figure.AddComponent<StepAside>();
    step->offset = offset;
    step->seconds = seconds;
    step->started_ = false;
    step->done_ = false;
    step->age_ = 0;
    return step;
}

void StepAside::Update() {
    if (!started_) {
        from_ = transform().localPosition();
        started_ = true;
    }
    if (done_) return;
    age_ += Time::deltaTime();
    float u = seconds > 0 ? std::min(age_ / seconds, 1.f) : 1.f;
    // Set before the move below, so the frame that reaches 1 still places the figure exactly at
    // its end.
    done_ = u >= 1;
    // Halfway through the time, 0.5 becomes 0.75 of the offset.
    u = u * (2 - u);  // quick off the mark, easing into the new place
    transform().SetLocalPosition(from_ + offset * u);
}
