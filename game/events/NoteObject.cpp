/*
 * Turns trigger contacts with the hit circle into a note's state, and an unhit exit into a miss
 * reported to the song.
 */
#include "game/events/NoteObject.h"

#include "game/events/EventSing.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

void NoteObject::Start() {
    transform().SetLocalScale({1, 1, 1});
}

void NoteObject::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().CompareTag(kActivatorTag)) canBePressed = true;
}

void NoteObject::OnTriggerExit2D(Collider2D& other) {
    // A note already hit returns before the flag is cleared, so its canBePressed stays set.
    if (hit || !other.gameObject().CompareTag(kActivatorTag)) return;
    canBePressed = false;
    EventSing* song = eventSing.get();
    // The tutorial's note has no song behind it: it can never be let through.
    if (!song || song->tutorialNote == this) return;
    song->MissedNote();
    if (Animator* anim = noteAnim.get()) anim->SetTrigger("Drop");
    // StopMoving acts only while the song is playing, so it comes before the song is ended.
    StopMoving();
    if (lastNote) song->EndSingingEvent(true);
}

void NoteObject::StopMoving() {
    EventSing* song = eventSing.get();
    if (!song || !song->playing) return;
    transform().SetParent(&song->transform(), true);
}
