#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class EventSing;

// One note of the singing row. It learns from its 2D trigger volume whether it lies inside the
// hit circle (tag "NoteActivator"); a note that leaves the circle without being hit is a miss.
class NoteObject : public Component {
  public:
    // Inside the hit circle: a tap now hits it.
    bool canBePressed = false;
    // The last note of the song: letting it through ends the song.
    bool lastNote = false;
    Ref<EventSing> eventSing;
    bool hit = false;
    // The animated picture on the note's child ("Correct", "Drop").
    Ref<Animator> noteAnim;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // Leaves the scrolling row where it stands, so its own animation plays in place.
    void StopMoving();

    static constexpr const char* kActivatorTag = "NoteActivator";
};
