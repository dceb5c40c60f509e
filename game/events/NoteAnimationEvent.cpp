/*
 * Lets an animation remove its note by calling DestroyNote under the registered name.
 */
#include "game/events/NoteAnimationEvent.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

void NoteAnimationEvent::Awake() {
    RegisterMethod("DestroyNote", [this] { DestroyNote(); });
}

void NoteAnimationEvent::DestroyNote() {
    // Without a parent, this object is removed instead.
    Transform* note = transform().parent();
    engine().Destroy(note ? &note->gameObject() : &gameObject());
}
