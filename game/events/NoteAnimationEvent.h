#pragma once
#include "platform/core/Component.h"

// Sits on a note's animated picture: the end of its "Correct" and "Drop" animations calls
// DestroyNote, which removes the whole note.
class NoteAnimationEvent : public Component {
  public:
    void Awake() override;
    void DestroyNote();
};
