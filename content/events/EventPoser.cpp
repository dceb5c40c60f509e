#include "game/events/EventPoser.h"

#include <string>
#include <utility>
#include <vector>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/events/EventPanelKit.h"
#include "content/events/EventPanels.h"
#include "game/events/PoseHandle.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using Palette::kBackdrop;
using Palette::kGold;
using Palette::kPink;
using Palette::kSkin;
using Palette::kWhite;
constexpr float kHandleSize = 120;
constexpr float kMarkerSize = 110;
constexpr float kTimerWidth = 820;

using UiKit::Caption;
using UiKit::Picture;

// A goal marker: a gold ring with a dot in its middle. Taps go through it to the handles.
SceneObject* Marker(SceneObject* panel, const std::string& name) {
    Image* ring = Picture(panel, name, {0, 0}, {kMarkerSize, kMarkerSize}, "circle", kGold);
    SceneObject* o = &ring->gameObject();
    Picture(o, "hole", {0, 0}, {kMarkerSize - 26, kMarkerSize - 26}, "disc",
            Palette::kInk.WithAlpha(0.55f));
    Picture(o, "dot", {0, 0}, {34, 34}, "disc", kGold);
    return o;
}

// A draggable handle: a white disc with a pink face, the face being the limb's image.
PoseHandle* Handle(SceneObject* panel, const std::string& name, PoseHandle::IKHandle type,
                   Ref<Image>& face, const std::string& faceName) {
    Image* disc = Picture(panel, name, {0, 0}, {kHandleSize, kHandleSize}, "disc", kWhite, true);
    SceneObject* o = &disc->gameObject();
    face = Picture(o, faceName, {0, 0}, {kHandleSize - 34, kHandleSize - 34}, "disc", kPink);
    auto* handle = o->AddComponent<PoseHandle>();
    handle->handleType = type;
    return handle;
}

AnimationCurve PopCurve() {
    AnimationCurve c;
    c.AddKey(0, 0);
    c.AddKey(0.15f, 1.2f);
    c.AddKey(0.3f, 1);
    c.AddKey(1.4f, 1);
    c.AddKey(1.6f, 0);
    return c;
}

// A caption that pops in over the set and hides itself when its curve is over.
SceneObject* PopUp(SceneObject& canvas, const std::string& name, std::vector<std::string> texts,
                   Color color) {
    Image* back = Picture(&canvas, name, {0, 760}, {900, 230}, "pill", kBackdrop);
    SceneObject* o = &back->gameObject();
    Text* label = Caption(o, "popUpText", {0, 0}, {860, 210}, "", 120, color);
    return EventPanelKit::PopUp(*o, label, std::move(texts), PopCurve(), 1.6f);
}
}  // namespace

// The photoshoot: markers where the goal pose puts the hips, hands and feet, a handle on each
// of the player's, the countdown bar along the top and a hand that shows the first drag.
SceneObject* EventPanels::Pose(SceneObject& canvas) {
    SceneObject* panel = UiKit::Panel(&canvas, "eventPose");
    // Hidden before the event goes on it: it starts only when the level manager shows it.
    panel->SetActive(false);
    auto* poser = panel->AddComponent<EventPoser>();

    Caption(panel, "poseTitle", {0, 850}, {1000, 140}, "Strike the pose!", 110, kWhite);
    Caption(panel, "poseHint", {0, 755}, {1000, 80}, "Drag the dots onto the rings", 56, kGold);
    Picture(panel, "timerBack", {0, 650}, {kTimerWidth + 30, 66}, "pill", kBackdrop);
    Image* timer = Picture(panel, "timerFill", {0, 650}, {kTimerWidth, 40}, "pill", kPink);
    timer->type = Image::Type::Filled;
    timer->fillMethod = Image::FillMethod::Horizontal;
    timer->fillOrigin = Image::Left;
    poser->timerFill = timer;

    // Markers under the handles, so a press always lands on a handle.
    poser->targetHeadHandle = Marker(panel, "targetHeadHandle");
    poser->targetRootHandle = Marker(panel, "targetRootHandle");
    poser->targetLeftArmHandle = Marker(panel, "targetLeftArmHandle");
    poser->targetLeftLegHandle = Marker(panel, "targetLeftLegHandle");
    poser->targetRightArmHandle = Marker(panel, "targetRightArmHandle");
    poser->targetRightLegHandle = Marker(panel, "targetRightLegHandle");

    using H = PoseHandle::IKHandle;
    poser->playerHeadHandle =
        Handle(panel, "playerHeadHandle", H::Head, poser->playerHeadImage, "playerHeadImage");
    poser->playerRootHandle =
        Handle(panel, "playerRootHandle", H::Root, poser->playerRootImage, "playerRootImage");
    poser->playerLeftArmHandle = Handle(panel, "playerLeftArmHandle", H::LeftArm,
                                        poser->playerLeftArmImage, "playerLeftArmImage");
    poser->playerLeftLegHandle = Handle(panel, "playerLeftLegHandle", H::LeftLeg,
                                        poser->playerLeftLegImage, "playerLeftLegImage");
    poser->playerRightArmHandle = Handle(panel, "playerRightArmHandle", H::RightArm,
                                         poser->playerRightArmImage, "playerRightArmImage");
    poser->playerRightLegHandle = Handle(panel, "playerRightLegHandle", H::RightLeg,
                                         poser->playerRightLegImage, "playerRightLegImage");

    // The hand: a pointing finger whose tip is the hand's own position, a palm and thumb
    // below it and a cuff at the wrist.
    Image* hand =
        Picture(EventPanelKit::ThumbFX(*panel), "tutorialHand", {0, 0}, {54, 150}, "pill", kSkin);
    SceneObject* handObject = &hand->gameObject();
    handObject->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    Picture(handObject, "nail", {0, 48}, {34, 40}, "pill", {1, 0.9f, 0.86f, 1});
    Picture(handObject, "palm", {16, -100}, {150, 150}, "rounded", kSkin);
    // The thumb on the inner side: the hand points at the left arm's handle, near the screen's
    // left edge on a long phone, and stays on the screen there.
    Picture(handObject, "thumb", {96, -90}, {48, 104}, "pill", kSkin);
    Picture(handObject, "cuff", {16, -195}, {164, 56}, "roundedSmall", kPink);
    poser->tutorialHand = hand;
    poser->tutorialHandRect = handObject->GetComponent<RectTransform>();

    poser->celebrationPopUp =
        PopUp(canvas, "celebrationPopUp", {"Picture perfect!", "Iconic!", "Stunning!"}, kGold);
    poser->failedPopUp =
        PopUp(canvas, "failedPopUp", {"Out of focus!", "Time's up!"}, Palette::kMist);
    return panel;
}
