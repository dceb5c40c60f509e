/*
 * Tweens the home camera's height, stopping the running move before a new one starts. Awake takes
 * the resting height from the camera, so MoveBack returns to where the scene placed it.
 */
#include "game/shop/HomeManager.h"

#include "game/flow/GameManager.h"
#include "platform/core/SceneObject.h"

void HomeManager::Awake() {
    Instance = this;
    if (!cam) return;
    defaultHeight = cam->transform().position().y;
    // The home screen waits for its start button; the level it starts then runs by itself.
    GameManager::autoStartGame = false;
}

void HomeManager::OnDestroy() {
    HandleTween();
    // Another instance may have registered itself since, and its entry must stay.
    if (Instance == this) Instance.reset();
}

void HomeManager::HandleTween() {
    if (!currentTween) return;
    currentTween->Stop();
    currentTween.reset();
}

void HomeManager::MoveTo(float height, float seconds) {
    HandleTween();
    if (!cam) return;
    const Vector3 from = cam->transform().position();
    Ref<Camera> camera = cam;
    Ref<HomeManager> self(this);
    currentTween = EventTween::Create();
    EventTween* tween = currentTween.get();
    tween->SetStart(from.y)
        .SetEnd(height)
        .SetTime(seconds)
        .SetEase(Ease::OutQuad)
        .SetOnUpdate([camera, from](float v, float) {
            if (camera) camera->transform().SetPosition({from.x, v, from.z});
        })
        .SetOnComplete([self, tween] {
            // The raw pointer is only compared, never followed: a finished tween clears the field
            // just when it is still the current move.
            if (self && self->currentTween.get() == tween) self->currentTween.reset();
        });
}
