#pragma once
#include "platform/core/Component.h"

// Moves the whole row of notes: the notes are its children, so one transform changes per
// physics step however many notes are in play.
class NoteScroller : public Component {
  public:
    bool started = false;
    // Canvas units per second, towards the hit circle (−x).
    float noteSpeed = 250;

    void FixedUpdate() override;
};
