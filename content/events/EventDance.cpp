#include "content/SceneFiles.h"
#include "content/events/EventPanels.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

// The dance-off is content/ui/EventDance.json: a half-dial in the lower half of the screen,
// green where a tap wins and red where it loses, a needle sweeping over it, and a big button
// under it whose tap stops the needle. The whole meter holds to the foot of the screen, below
// the dancers' feet, so the 3D stage with the player and his rival stays in view above and only
// grows on a longer phone. The verdicts pop up over the dial and are gone (1.2 s) before the
// panel hides, so a later showing does not bring an old one back.
SceneObject* EventPanels::Dance(SceneObject& canvas) {
    return SceneFiles::Instance("ui/EventDance.json", &canvas.transform());
}
