#include "apps/strut-sim/events/EventDumps.h"
#include "game/events/EventSing.h"
#include "game/events/NoteObject.h"
#include "game/events/NoteScroller.h"
#include "game/runway/LevelManager.h"
#include "game/runway/RivalController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
// The centre of a UI element along x, in canvas units from the screen's centre (the units the
// song's speed is given in), so a script can time its taps from two dumps or one and the speed.
Json CanvasX(SceneObject* o) {
    if (!o) return nullptr;
    auto* rect = o->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return nullptr;
    const Rect r = rect->GetWorldRect();
    return static_cast<double>(canvas->ScreenToCanvas({r.x + r.width / 2, r.y + r.height / 2}).x);
}

EventSing* FindSong(Engine& engine) {
    // The panel is hidden until the player stands at the event spot; its song is there anyway.
    if (LevelManager* level = LevelManager::Existing())
        if (SceneObject* panel = level->eventSing.get())
            if (auto* song = panel->GetComponent<EventSing>()) return song;
    return engine.FindObjectOfType<EventSing>();
}
}  // namespace

Json EventDumps::Sing(Engine& engine) {
    EventSing* song = FindSong(engine);
    if (!song) return nullptr;
    Json d = Json::MakeObject();
    d.Set("shown", song->gameObject().activeInHierarchy());
    d.Set("playing", song->playing);
    d.Set("singTutorial", song->singTutorial);
    d.Set("missCount", song->missCount);
    d.Set("errorCount", song->errorCount);
    d.Set("notesAmount", song->notesAmount);
    NoteScroller* scroller = song->noteScroller.get();
    d.Set("noteSpeed", scroller ? Json(static_cast<double>(scroller->noteSpeed)) : Json(nullptr));
    d.Set("started", scroller ? Json(scroller->started) : Json(nullptr));
    Json notes = Json::MakeArray();
    for (const Ref<NoteObject>& ref : song->notes) {
        NoteObject* note = ref.get();
        if (!note) continue;
        Json n = Json::MakeObject();
        n.Set("x", CanvasX(&note->gameObject()));
        n.Set("canBePressed", note->canBePressed);
        n.Set("lastNote", note->lastNote);
        n.Set("state",
              note->noteAnim ? Json(note->noteAnim->GetCurrentStateName()) : Json(nullptr));
        notes.Push(std::move(n));
    }
    d.Set("notes", std::move(notes));
    Animator* circle = song->hitCircleAnimator.get();
    d.Set("circleX", CanvasX(circle ? &circle->gameObject() : nullptr));
    // The rival sings along and answers the verdict.
    RivalController* rival = song->rivalController.get();
    Animator* rivalAnim = rival ? rival->rivalAnimator.get() : nullptr;
    d.Set("rivalState", rivalAnim ? Json(rivalAnim->GetCurrentStateName()) : Json(nullptr));
    return d;
}
