/*
 * Reports the twerk race to a script: both sides' progress, the rival's strength, the tutorial
 * hand, whether the button is held, and how the bars and rigs stand on the screen. Twerk reads
 * null when no race is found; after that each missing piece affects only its own entry.
 */
#include "apps/strut-sim/events/EventDumps.h"
#include "game/events/EventTwerk.h"
#include "game/events/PlayerPose.h"
#include "game/events/ScreenButton.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// The race stays readable after its verdict, when its panel is hidden.
EventTwerk* FindTwerk(Engine& engine) {
    // The inner loop returns on its first round, so it serves to take the first race under a root,
    // or to go on to the next root when there is none.
    for (SceneObject* root : engine.RootObjects())
        for (EventTwerk* twerk : root->GetComponentsInChildren<EventTwerk>(true)) return twerk;
    return nullptr;
}

// The result is an object even when both references are empty; `position` and `fill` turn null
// separately. With no rect and a half-filled image it reads position null and fill 0.5.
Json Bar(const Ref<RectTransform>& rect, const Ref<Image>& fill) {
    Json bar = Json::MakeObject();
    if (rect) {
        const Vector3 at = rect->transform().position();
        Json position = Json::MakeArray();
        position.Push(static_cast<double>(at.x));
        position.Push(static_cast<double>(at.y));
        bar.Set("position", std::move(position));
    } else {
        bar.Set("position", nullptr);
    }
    bar.Set("fill", fill ? Json(static_cast<double>(fill->fillAmount())) : Json(nullptr));
    return bar;
}

// Both the rig and its root node must be there; a null height therefore means a missing part, not
// a height of zero.
Json RootHeight(const Ref<PlayerPose>& rig) {
    if (!rig || !rig->rootNode) return nullptr;
    return static_cast<double>(rig->rootNode->transform().position().y);
}
}  // namespace

Json EventDumps::Twerk(Engine& engine) {
    EventTwerk* twerk = FindTwerk(engine);
    if (!twerk) return nullptr;
    Json d = Json::MakeObject();
    d.Set("twerkingEvent", twerk->twerkingEvent);
    d.Set("pProgress", static_cast<double>(twerk->pProgress));
    d.Set("rProgress", static_cast<double>(twerk->rProgress));
    d.Set("rStrength", static_cast<double>(twerk->rStrength));
    d.Set("difficulty", twerk->difficulty);
    d.Set("tutorial", twerk->tutorial);
    d.Set("handAlpha", twerk->tutorialHand ? Json(static_cast<double>(twerk->tutorialHand->color.a))
                                           : Json(nullptr));
    // A missing button reads as not held, unlike the hand's alpha above, which reads null when
    // there is no hand.
    d.Set("held", twerk->screenButton ? twerk->screenButton->held : false);
    d.Set("playerRootY", RootHeight(twerk->playerPose));
    d.Set("rivalRootY", RootHeight(twerk->rivalPose));
    d.Set("playerBar", Bar(twerk->playerProgressRect, twerk->playerProgressFill));
    d.Set("rivalBar", Bar(twerk->rivalProgressRect, twerk->rivalProgressFill));
    return d;
}
