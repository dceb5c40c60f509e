#include "game/events/Photographer.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Light.h"

void Photographer::ShowSpot(bool shown) {
    SetShown(spot, shown);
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
            if (timer > kShootSeconds) state = 2;
            break;
        case 2: {
            timer += Time::deltaTime();
            const long step = static_cast<long>(std::floor((timer - kShootSeconds) * kStrobeRate));
            ShowSpot(step % 4 == 0);
            if (timer >= kShootSeconds + kStrobeSeconds) {
                timer = 0;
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
