/*
 * Reports the photoshoot to a script: its flags and countdown, which limbs have snapped, and where
 * the player's handles and their targets are. Pose finds the event first and reads null without
 * one; every handle then goes through Point, so the player's and the target's entries have the
 * same form and can be compared pair by pair.
 */
#include "apps/strut-sim/events/EventDumps.h"
#include "game/events/EventPoser.h"
#include "game/events/Photographer.h"
#include "game/events/PoseData.h"
#include "game/events/PoseHandle.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {
// Gives x and y only, leaving out z. A missing object reads null as a whole, while a hidden one
// still gives its position with `shown` false.
Json Point(const SceneObject* o) {
    if (!o) return nullptr;
    Json j = Json::MakeObject();
    const Vector3 p = o->transform().position();
    Json at = Json::MakeArray();
    at.Push(static_cast<double>(p.x));
    at.Push(static_cast<double>(p.y));
    j.Set("position", std::move(at));
    j.Set("shown", o->activeInHierarchy());
    return j;
}

// The event's panel is hidden outside the photoshoot, so it is looked for among hidden objects
// too: a script sees the event's state after the verdict as well.
EventPoser* FindPoser(Engine& engine) {
    // Takes the first poser in the order of the roots; further ones would be ignored.
    for (SceneObject* root : engine.RootObjects())
        if (EventPoser* p = root->GetComponentInChildren<EventPoser>(true)) return p;
    return nullptr;
}
}  // namespace

Json EventDumps::Pose(Engine& engine) {
    EventPoser* poser = FindPoser(engine);
    if (!poser) return nullptr;
    Json d = Json::MakeObject();
    d.Set("shown", poser->gameObject().activeInHierarchy());
    d.Set("posingEvent", poser->posingEvent);
    d.Set("countDown", static_cast<double>(poser->countDown));
    d.Set("difficulty", poser->difficulty);
    d.Set("correctPositions", poser->correctPositions);
    d.Set("SnapDistance", static_cast<double>(poser->SnapDistance));
    d.Set("rootSnapped", poser->rootSnapped);
    d.Set("lArmSnapped", poser->lArmSnapped);
    d.Set("rArmSnapped", poser->rArmSnapped);
    d.Set("lLegSnapped", poser->lLegSnapped);
    d.Set("rLegSnapped", poser->rLegSnapped);
    // The player's handles are components and the targets are plain objects, so this step gets the
    // component's object, or null for an empty reference, before Point sees it.
    auto handle = [](const Ref<PoseHandle>& h) { return Point(h ? &h->gameObject() : nullptr); };
    Json handles = Json::MakeObject();
    handles.Set("playerRootHandle", handle(poser->playerRootHandle));
    handles.Set("playerLeftArmHandle", handle(poser->playerLeftArmHandle));
    handles.Set("playerLeftLegHandle", handle(poser->playerLeftLegHandle));
    handles.Set("playerRightArmHandle", handle(poser->playerRightArmHandle));
    handles.Set("playerRightLegHandle", handle(poser->playerRightLegHandle));
    handles.Set("targetRootHandle", Point(poser->targetRootHandle.get()));
    handles.Set("targetLeftArmHandle", Point(poser->targetLeftArmHandle.get()));
    handles.Set("targetLeftLegHandle", Point(poser->targetLeftLegHandle.get()));
    handles.Set("targetRightArmHandle", Point(poser->targetRightArmHandle.get()));
    handles.Set("targetRightLegHandle", Point(poser->targetRightLegHandle.get()));
    d.Set("handles", std::move(handles));
    const PoseData* data = poser->eventData.get();
    // Each link of the chain may be missing. The result below is then false, not null, so it does
    // not tell a missing photographer from a hidden one.
    const Photographer* shooter = data ? data->photographer.get() : nullptr;
    d.Set("photographerShown", shooter && shooter->gameObject().activeInHierarchy());
    return d;
}
