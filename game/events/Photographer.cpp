/*
 * Cycles through four states on one timer: trigger the animation, wait, strobe the light, then
 * pause in the dark. The first flash after enabling also hands PhotoShot an eye and a subject
 * point. OnEnable clears only the picture flag, so state and timer carry on from where they were.
 */
#include "game/events/Photographer.h"

#include <cmath>

#include "game/events/PhotoShot.h"
#include "game/flow/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Light.h"

void Photographer::ShowSpot(bool shown) {
    SetShown(spot, shown);
}

void Photographer::OnEnable() {
    pictureTaken_ = false;
}

void Photographer::TakePicture() {
    // Set before the lookups, so a missing PhotoShot or model is not searched for again until the
    // next OnEnable.
    pictureTaken_ = true;
    PhotoShot* shot = engine().FindObjectOfType<PhotoShot>();
    SceneObject* model = engine().FindWithTag("Player");
    if (!shot || !model) return;
    const Vector3 feet = transform().position();
    const Vector3 subject = model->transform().position() + Vector3{0, subjectHeight, 0};
    Vector3 eye = feet + Vector3{0, eyeHeight, 0};
    const Vector3 ahead = subject - eye;
    // When the two points nearly coincide there is no usable direction, so the eye stays put.
    if (ahead.SqrMagnitude() > 1e-6f) eye = eye + ahead.Normalized() * lensAhead;
    shot->Take(eye, subject);
}

void Photographer::Update() {
    switch (state) {
        case 0:
            if (Animator* a = animCom.get()) a->SetTrigger("Shoot");
            timer = 0;
            state = 1;
            break;
        case 1:
            timer += Time::deltaTime();
            if (timer > kShootSeconds) {
                state = 2;
                // The shutter goes as the flash fires.
                AudioManager::PlayLayered(&AudioManager::shutter);
                if (!pictureTaken_) TakePicture();
            }
            break;
        case 2: {
            timer += Time::deltaTime();
            // The timer still includes the shoot time, hence the subtraction; 0.1 s into the
            // strobe is step 1, dark, and 0.21 s is step 4, lit.
            const long step = static_cast<long>(std::floor((timer - kShootSeconds) * kStrobeRate));
            ShowSpot(step % 4 == 0);
            if (timer >= kShootSeconds + kStrobeSeconds) {
                timer = 0;
                // A late frame can end on step 20, which is lit, so the light is put out here.
                ShowSpot(false);
                state = 3;
            }
            break;
        }
        case 3:
            timer += Time::deltaTime();
            if (timer >= kDarkSeconds) state = 0;
            break;
    }
}
