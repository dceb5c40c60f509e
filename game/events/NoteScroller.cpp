#include "game/events/NoteScroller.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void NoteScroller::FixedUpdate() {
    if (!started) return;
    // World space under a canvas is screen pixels; the speed is in canvas units so the song
    // keeps its pace on every screen size.
    float pixelsPerUnit = 1;
    if (auto* rect = gameObject().GetComponent<RectTransform>())
        if (Canvas* canvas = rect->canvas()) pixelsPerUnit = canvas->scaleFactor();
    Vector3 p = transform().position();
    p.x -= noteSpeed * Time::fixedDeltaTime() * pixelsPerUnit;
    transform().SetPosition(p);
}
