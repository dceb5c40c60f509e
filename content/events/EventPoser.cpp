#include "game/events/EventPoser.h"

#include <string>
#include <utility>
#include <vector>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/events/EventPanelKit.h"
#include "content/events/EventPanels.h"
#include "game/events/PhotoShot.h"
#include "game/events/PoseHandle.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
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

// The photographer's picture: a camera of its own, hidden until his first flash, with a white
// print border held just before its lens (wider at the foot, as an instant print's) and the
// flash's white before that. Both are drawn in the scene, unlit, so they frame the shot alone
// and leave the screen's interface as it is.
void PhotoPrint(Engine& engine) {
    auto* shot = engine.CreateObject("photoShot")->AddComponent<PhotoShot>();
    SceneObject* lens = engine.CreateObject("photoShotCamera", &shot->transform());
    auto* camera = lens->AddComponent<Camera>();
    // Drawn after the scene's camera, over all of it; never the main camera.
    camera->depth = 1;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 140;
    camera->fieldOfView = 70;
    shot->shotCamera = camera;
    auto paper = [](SceneObject& o, Color color) {
        auto* r = o.AddComponent<MeshRenderer>();
        r->SetSharedMesh("Box");
        r->material = Material(o.name, color);
        r->material.shader = "Unlit";
        r->castShadows = false;
        return r;
    };

    // In the unit square the picture scales to the view: edges as fractions of it.
    SceneObject* print = engine.CreateObject("photoPrint", &lens->transform());
    struct Edge {
        const char* name;
        Vector3 center, size;
    };
    const float side = 0.045f, top = 0.03f, foot = 0.1f;
    const Edge edges[] = {
        {"left", {-0.5f + side / 2, 0, 0}, {side, 1, 1}},
        {"right", {0.5f - side / 2, 0, 0}, {side, 1, 1}},
        {"foot", {0, -0.5f + foot / 2, 0}, {1, foot, 1}},
        {"top", {0, 0.5f - top / 2, 0}, {1, top, 1}},
    };
    for (const Edge& e : edges) {
        SceneObject* bar = engine.CreateObject(e.name, &print->transform());
        bar->transform().SetLocalPosition(e.center);
        bar->transform().SetLocalScale(e.size);
        paper(*bar, {0.98f, 0.97f, 0.95f, 1});
    }
    shot->print = print;
    SceneObject* white = engine.CreateObject("photoFlash", &lens->transform());
    shot->flash = paper(*white, kWhite);
    lens->SetActive(false);
}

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

    PhotoPrint(canvas.engine());
    poser->celebrationPopUp =
        PopUp(canvas, "celebrationPopUp", {"Picture perfect!", "Iconic!", "Stunning!"}, kGold);
    poser->failedPopUp =
        PopUp(canvas, "failedPopUp", {"Out of focus!", "Time's up!"}, Palette::kMist);
    return panel;
}
