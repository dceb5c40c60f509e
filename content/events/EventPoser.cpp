#include "game/events/EventPoser.h"

#include "content/Palette.h"
#include "content/SceneFiles.h"
#include "content/events/EventPanels.h"
#include "game/events/PhotoShot.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"

namespace {
using Palette::kWhite;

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

// The verdicts are canvas-wide captions of their own files, beside the panel: the poser is
// pointed at them once both are built, and again when the reload key rebuilds the panel.
void PointAtPopUps(SceneObject& panel) {
    auto* poser = panel.GetComponent<EventPoser>();
    Transform* canvas = panel.transform().parent();
    if (!poser || !canvas) return;
    if (Transform* t = canvas->Find("celebrationPopUp")) poser->celebrationPopUp = &t->gameObject();
    if (Transform* t = canvas->Find("failedPopUp")) poser->failedPopUp = &t->gameObject();
}
}  // namespace

// The photoshoot is content/ui/EventPose.json: markers where the goal pose puts the hips, hands
// and feet (under the handles, so a press always lands on a handle), a handle on each of the
// player's, the countdown bar along the top and a hand that shows the first drag. Its verdicts
// pop up over the set from content/ui/EventPoseCelebration.json and EventPoseFailed.json.
SceneObject* EventPanels::Pose(SceneObject& canvas) {
    SceneObject* panel = SceneFiles::Instance("ui/EventPose.json", &canvas.transform(),
                                              [](SceneObject& p) { PointAtPopUps(p); });
    PhotoPrint(canvas.engine());
    SceneFiles::Instance("ui/EventPoseCelebration.json", &canvas.transform());
    SceneFiles::Instance("ui/EventPoseFailed.json", &canvas.transform());
    if (panel) PointAtPopUps(*panel);
    return panel;
}
