#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class RivalController;

// The special event an event spot holds.
enum class SpecialEvent { Dancing = 0, Singing = 1, Photoshoot = 2, Twerking = 3 };

// The event spot on a stage: the trigger volume tagged "Event" that the player walks into, which
// special event it holds, where the player stands to perform and the rival who performs here.
class EventNode : public Component {
  public:
    bool randomEvent = true;
    SpecialEvent specialEventType = SpecialEvent::Dancing;
    Ref<SceneObject> eventTarget;
    Ref<RivalController> rival;
    // The event by level, used when randomEvent is set.
    std::vector<int> randomEventList{3, 2, 0, 1, 0, 2, 0, 3, 1, 0, 0, 1, 3, 2, 0, 1, 2, 0, 3, 0,
                                     2, 3, 1, 0, 0, 3, 1, 2, 0, 0, 1, 3, 0, 2, 0, 0, 3, 2, 1, 0};

    // With randomEvent, the event of this level: randomEventList[level mod its length].
    void Start() override;
};
