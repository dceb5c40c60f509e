#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EventNode;

// The runway player: walks, steers and wears the outfit. Only the operations other parts of the
// flow call so far are here; movement, apparel and the finish arrive with their own layers.
class PlayerController : public Component {
public:
    // The event spot the player took or will take (set by its trigger contact).
    Ref<EventNode> eventNode;

    // Fires the running animation that fits the current outfit.
    virtual void DoRunningAnimation();
};
