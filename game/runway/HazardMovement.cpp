#include "game/runway/HazardMovement.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void HazardMovement::Update() {
    Vector3 p = transform().position();
    p.x += direction * speed * Time::deltaTime();
    // An overshoot is put back exactly on the end point, so the sweep never drifts outwards.
    if (p.x < pointLeftX) {
        p.x = pointLeftX;
        if (direction < 0) direction = 1;
    } else if (p.x > pointRightX) {
        p.x = pointRightX;
        if (direction > 0) direction = -1;
    }
    transform().SetPosition(p);
}
