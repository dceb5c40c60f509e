#include "content/runway/Runway.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/SceneFiles.h"
#include "content/art/ClipLibrary.h"
#include "content/art/Figure.h"
#include "content/runway/PlayerController.h"
#include "game/events/AudienceCheer.h"
#include "game/events/AudienceFlash.h"
#include "game/events/Photographer.h"
#include "game/events/PlayerPose.h"
#include "game/events/PoseData.h"
#include "game/events/Pulse.h"
#include "game/events/Twist.h"
#include "game/flow/HazardPatternContents.h"
#include "game/flow/LevelGenerationController.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/LevelPartData.h"
#include "game/flow/LevelPartSetup.h"
#include "game/runway/EventNode.h"
#include "game/runway/Judge.h"
#include "game/runway/LookAtCamera.h"
#include "game/runway/RivalController.h"
#include "game/runway/Wearable.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace {
// Every runway model is a box of the mesh library, sized by its object's scale; the dark box is
// the same geometry in the bonus levels' darker finish.
constexpr const char* kBox = "Box";
constexpr const char* kDarkBox = "BoxDark";

constexpr Color kFloor{0.93f, 0.9f, 0.95f, 1};
constexpr Color kStageFloor{0.98f, 0.78f, 0.9f, 1};
constexpr Color kSteak{0.62f, 0.22f, 0.16f, 1};
constexpr Color kVideoGame{0.2f, 0.22f, 0.3f, 1};
// Softer than the bar lights' ([1, 0.95, 0.7, 0.22], content/scenes/templates/BarLightSpot.json):
// the events' panels are read through them.
constexpr Color kStageBeam{1, 0.93f, 0.75f, 0.12f};

SceneObject* Child(SceneObject& parent, const std::string& name, Vector3 localPosition = {}) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    o->transform().SetLocalPosition(localPosition);
    return o;
}

// A coloured library shape of the given size, centred on its position.
SceneObject* Model(SceneObject& parent, const std::string& name, const char* mesh, Vector3 center,
                   Vector3 size, Color color) {
    SceneObject* o = Child(parent, name, center);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMesh(mesh);
    r->material = Material(name, color);
    return o;
}

SceneObject* BoxModel(SceneObject& parent, const std::string& name, Vector3 center, Vector3 size,
                      Color color) {
    return Model(parent, name, kBox, center, size, color);
}

// A shape on a scaled model, given in the world's units from the model's centre (unrotated
// models only), so details keep their size whatever the model's proportions.
SceneObject* Detail(SceneObject& model, const std::string& name, const char* mesh, Vector3 offset,
                    Vector3 size, Color color) {
    const Vector3 s = model.transform().localScale();
    const Vector3 inverse{1 / s.x, 1 / s.y, 1 / s.z};
    return Model(model, name, mesh, Vector3::Scale(offset, inverse), Vector3::Scale(size, inverse),
                 color);
}

// Drawn in its own colour whatever the light: glows, beams, markings.
SceneObject* Glow(SceneObject* o) {
    auto* r = o->GetComponent<MeshRenderer>();
    r->material.shader = "Unlit";
    r->castShadows = false;
    return o;
}

BoxCollider* Trigger(SceneObject& o, const std::string& tag, Vector3 center, Vector3 size) {
    o.tag = tag;
    auto* c = o.AddComponent<BoxCollider>();
    c->isTrigger = true;
    c->center = center;
    c->size = size;
    return c;
}

// --- the set around the runway: the crowd, the side lamps and the floor they stand on ---------

// The onlookers' looks: four figures (set.glb), each with a cheering pose, tinted a little
// apart so a stand of them does not read as copies.
constexpr int kSpectatorLooks = 4;
// Their natural box (set.txt): both poses of a look share it, feet at its bottom.
constexpr Vector3 kSpectatorBox{1.0f, 2.12f, 0.46f};
constexpr Color kSpectatorTints[] = {{1, 1, 1, 1},
                                     {1, 0.9f, 0.95f, 1},
                                     {0.9f, 0.95f, 1, 1},
                                     {1, 0.97f, 0.88f, 1},
                                     {0.93f, 1, 0.94f, 1}};
constexpr Color kCrowdFloor{0.32f, 0.2f, 0.36f, 1};
constexpr Color kRiser{0.42f, 0.26f, 0.46f, 1};
constexpr Color kLampGlow{1, 0.9f, 0.65f, 1};
// One onlooker every this many units of a row (the back row stands between the front row's):
// the whole runway is in view from its start, so the crowd is spread to keep some 60 onlookers
// in view, thicker round the stage.
constexpr float kPlatformCrowdSpacing = 12;
constexpr float kStageCrowdSpacing = 7.5f;
constexpr float kEndsCrowdSpacing = 13;

// A stand of two rows of onlookers on one side of a part, facing the runway and a little back up
// it, towards the model coming; the back row on a riser. They cheer together (AudienceCheer).
void Stand(SceneObject& root, float side, float halfLength, float innerX, float spacing) {
    SceneObject* stand = Child(root, side < 0 ? "standLeft" : "standRight");
    auto* cheer = stand->AddComponent<AudienceCheer>();
    BoxModel(*stand, "riser", {side * (innerX + 2.1f), -0.3f, 0}, {1.3f, 0.6f, 2 * halfLength},
             kRiser);
    int n = 0;
    for (int row = 0; row < 2; ++row) {
        const float x = side * (innerX + 0.6f + 1.5f * static_cast<float>(row));
        const float floorY = row == 0 ? -0.6f : 0;
        const float first = -halfLength + (row == 0 ? 0.5f : 0.5f + spacing / 2);
        for (float z = first; z < halfLength - 0.3f; z += spacing, ++n) {
            // A fixed scatter from the onlooker's place, so every build looks the same.
            const auto h = static_cast<unsigned>(n * 2654435761u + (side < 0 ? 0u : 97u));
            const int look = static_cast<int>((h >> 7) % kSpectatorLooks);
            const float height = 0.92f + 0.12f * static_cast<float>((h >> 13) % 8) / 7.f;
            const std::string mesh = "Spectator" + std::to_string(look);
            SceneObject* m = Model(*stand, "spectator" + std::to_string(n), mesh.c_str(),
                                   {x, floorY + kSpectatorBox.y * height / 2,
                                    z + 0.3f * static_cast<float>((h >> 17) % 3) - 0.3f},
                                   kSpectatorBox * height,
                                   kSpectatorTints[(h >> 21) % std::size(kSpectatorTints)]);
            m->transform().SetLocalRotation(Quaternion::Euler(0, side < 0 ? 110.f : -110.f, 0));
            m->GetComponent<MeshRenderer>()->castShadows = false;
            cheer->Add(*m->GetComponent<MeshRenderer>(), mesh + "Cheer");
        }
    }
}

// The glowing lamps on both edges of a part: a post at the part's start with its globe, and a
// row of small footlights along the rest of the edge.
void SideLights(SceneObject& root, float halfLength, float edgeX) {
    for (float side : {-1.f, 1.f}) {
        const Vector3 at{side * edgeX, 0.1f, -halfLength + 1.2f};
        Model(root, "lampPost", "LampPost", at + Vector3{0, 0.75f, 0}, {0.27f, 1.5f, 0.26f},
              {1, 1, 1, 1})
            ->GetComponent<MeshRenderer>()
            ->castShadows = false;
        Glow(Model(root, "lampGlobe", "Sphere", at + Vector3{0, 1.62f, 0}, {0.3f, 0.3f, 0.3f},
                   kLampGlow));
        for (float z = -halfLength + 3.2f; z < halfLength - 0.8f; z += 2.4f)
            Glow(Model(root, "footlight", "Sphere", {side * edgeX, 0.16f, z}, {0.16f, 0.16f, 0.16f},
                       kLampGlow));
    }
}

// What stands around a part: the dark floor of the hall the crowd stands on, the side lamps and
// the stands.
void Surroundings(SceneObject& root, float halfLength, float width, float crowdSpacing) {
    BoxModel(root, "hallFloor", {0, -0.9f, 0}, {width + 16, 0.6f, 2 * halfLength}, kCrowdFloor);
    SideLights(root, halfLength, width / 2 + 0.15f);
    for (float side : {-1.f, 1.f}) Stand(root, side, halfLength, width / 2 + 0.3f, crowdSpacing);
}

// A runway part from its origin: half its length behind (back to where the part before ended)
// and half ahead, to the end marker.
void Part(SceneObject& root, LevelPart kind, float halfLength, float width, Color color) {
    SceneObject* floor =
        BoxModel(root, "floor", {0, -0.25f, 0}, {width, 0.5f, 2 * halfLength}, color);
    floor->AddComponent<LevelPartSetup>()->darkLevelPart = Mesh{kDarkBox};
    // Raised edges in a deeper shade frame the walk; the final level darkens only the floor.
    for (float side : {-1.f, 1.f})
        BoxModel(root, side < 0 ? "edgeLeft" : "edgeRight", {side * (width / 2 + 0.15f), -0.2f, 0},
                 {0.3f, 0.6f, 2 * halfLength},
                 {color.r * 0.8f, color.g * 0.7f, color.b * 0.85f, 1});
    Surroundings(root, halfLength, width,
                 kind == LevelPart::Stage ? kStageCrowdSpacing : kPlatformCrowdSpacing);
    auto* data = root.AddComponent<LevelPartData>();
    data->currentLevelPart = kind;
    data->endPosition = Child(root, "endPosition", {0, 0, halfLength});
}

Template PlatformTemplate(float halfLength) {
    return {"Platform", [halfLength](SceneObject& root) {
                Part(root, LevelPart::Platform, halfLength, 8, kFloor);
            }};
}

// The pose objects' children, in the order the events read them.
const char* const kPoseChildNames[PoseData::kPoseChildren] = {
    "head",     "root",          "leftArm",      "leftLeg",        "rightArm",
    "rightLeg", "leftElbowHint", "leftKneeHint", "rightElbowHint", "rightKneeHint"};
enum PosePart { kHead, kRoot, kLeftArm, kLeftLeg, kRightArm, kRightLeg };

// A pose object: the neutral figure's places with some parts moved. Its children share the rig
// nodes' space (the figure's feet at the pose object's origin, facing +z).
SceneObject* PoseObject(SceneObject& parent, const std::string& name,
                        std::vector<std::pair<int, Vector3>> moved) {
    SceneObject* pose = Child(parent, name);
    std::vector<Vector3> at = NeutralPosePositions();
    for (auto& [part, position] : moved) at[static_cast<size_t>(part)] = position;
    for (int i = 0; i < PoseData::kPoseChildren; ++i)
        Child(*pose, kPoseChildNames[i], at[static_cast<size_t>(i)]);
    return pose;
}

// A figure with an animator that only stands, for a rig to pose.
std::shared_ptr<AnimatorController> StandingController() {
    auto c = AnimatorController::Create("PoseFigure");
    c->defaultState = "Stand";
    c->AddState("Stand", 1, true);
    ClipLibrary::Attach(*c);
    return c;
}

// The photographer: a dark figure with a camera held up at his face and its flash, which strobes
// while he shoots. He waits hidden in the wings until a photoshoot ends.
std::shared_ptr<AnimatorController> PhotographerController() {
    auto c = AnimatorController::Create("Photographer");
    c->defaultState = "Idle";
    c->AddState("Idle", 1, true);
    c->AddState("Shoot", 0.7f);
    c->AddAnyStateTransition("Shoot").WhenTrigger("Shoot").Duration(0.1f).ToSelf();
    c->AddTransition("Shoot", "Idle").ExitTime(1).Duration(0.2f);
    ClipLibrary::Attach(*c);
    return c;
}

Photographer* PhotographerFigure(SceneObject& spot, SceneObject& from) {
    SceneObject* man = Child(spot, "photographer", from.transform().localPosition());
    // Facing back up the runway, towards the model.
    man->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    // A tall man in black with a pink cap over his long hair, the camera up at his eye.
    FigureBuild build;
    build.height = 1.08f;
    build.skin = {0.85f, 0.66f, 0.5f};
    Figure fig = BuildFigure(*man, build);
    AddTorso(fig, "body", false, {});
    AddLegs(fig, "legs", false, {});
    AddShirt(fig, "shirt", {0.18f, 0.18f, 0.22f});
    AddTrousers(fig, "trousers", {0.12f, 0.12f, 0.15f});
    AddTrainers(fig, "shoes", {0.3f, 0.3f, 0.32f});
    AddMaleFace(fig, "face", {0.25f, 0.18f, 0.1f});
    // Long auburn waves falling from under the cap over his shoulders and down his back, wide
    // enough to show beside the camera he holds up at his face and light enough to show on his
    // black shirt (a long cut hanging behind the head was lost under the cap and the shirt).
    // Drawn with the models only, since the shaped hair of a figure drawn without them would be
    // lost inside the cap.
    if (fig.skin) AddWig(fig, "hair", {{0.62f, 0.3f, 0.14f}, {1, 1, 1}, 0});
    SceneObject& head = fig.Bone(HumanBone::Head);
    SceneObject* cap = Model(head, "cap", "Sphere", {0, 0.19f, -0.01f}, {0.25f, 0.15f, 0.27f},
                             {0.9f, 0.3f, 0.5f, 1});
    SceneObject* peak = Model(head, "peak", "Cylinder", {0, 0.16f, 0.13f}, {0.2f, 0.015f, 0.14f},
                              {0.9f, 0.3f, 0.5f, 1});
    if (fig.skin) {
        // Over the waves' fuller crown, a cap a size up.
        cap->transform().SetLocalPosition({0, 0.205f, -0.03f});
        cap->transform().SetLocalScale({0.3f, 0.17f, 0.33f});
        peak->transform().SetLocalPosition({0, 0.175f, 0.14f});
    }
    SceneObject* camera =
        BoxModel(head, "camera", {0, 0.12f, 0.2f}, {0.22f, 0.15f, 0.13f}, {0.1f, 0.1f, 0.12f, 1});
    Detail(*camera, "lens", "Cylinder", {0, 0, 0.16f}, {0.16f, 0.12f, 0.16f},
           {0.25f, 0.3f, 0.4f, 1})
        ->transform()
        .SetLocalRotation(Quaternion::Euler(90, 0, 0));
    Glow(Detail(*camera, "flashHead", kBox, {0, 0.2f, 0}, {0.26f, 0.1f, 0.12f},
                {0.95f, 0.95f, 1, 1}));
    auto* shooter = man->AddComponent<Photographer>();
    shooter->animCom = man->AddComponent<Animator>(PhotographerController());
    // The flash: a bright light ahead of the lens, with a glowing burst drawn where it fires.
    SceneObject* spotObject = Child(*man, "spot", {0, 2, 0.5f});
    auto* light = spotObject->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = {1, 1, 0.96f, 1};
    light->intensity = 4;
    light->range = 8;
    Glow(Model(*spotObject, "burst", "Star", {}, {0.5f, 0.5f, 0.5f}, {1, 1, 0.9f, 1}));
    spotObject->SetActive(false);
    shooter->spot = light;
    man->SetActive(false);
    return shooter;
}

// The photoshoot's set and pose material at the event spot, the rival's rig and the
// photographer's paths.
void AddPoseData(SceneObject& spot, EventNode& node) {
    auto* data = spot.AddComponent<PoseData>();
    const Vector3 stand =
        node.eventTarget ? node.eventTarget->transform().localPosition() : Vector3{0, 0, 3};

    // The set: a photo backdrop beyond the model (the camera looks past him from behind) and
    // the goal figure at his right, between him and the rival, shown while the photoshoot runs.
    SceneObject* set = Child(spot, "poseObject", stand);
    Model(*set, "photoBackdrop", kBox, {0.6f, 2, 5}, {5.5f, 4, 0.1f}, {0.96f, 0.96f, 0.98f, 1});
    for (float side : {-1.f, 1.f})
        Glow(Model(*set, side < 0 ? "softboxLeft" : "softboxRight", kBox,
                   {0.6f + side * 2.4f, 2.6f, 4.2f}, {0.9f, 1.2f, 0.1f}, {1, 1, 0.95f, 1}));
    SceneObject* goal = Child(*set, "playerPoser", {1.25f, 0, 0.9f});
    auto* goalAnimator = goal->AddComponent<Animator>(StandingController());
    goalAnimator->ikPass = true;
    const Color ghost{1, 0.6f, 0.85f, 0.6f};
    // The player's own figure in a pink glass, so the pose its rig is bent into reads as his.
    FigureBuild ghostBuild;
    ghostBuild.skin = ghost;
    ghostBuild.eyes = ghost;
    Figure ghostFigure = BuildFigure(*goal, ghostBuild);
    AddTorso(ghostFigure, "body", false, {});
    AddLegs(ghostFigure, "legs", false, {});
    PlayerPose* goalPose = BuildPoseRig(*goal, *goalAnimator);
    // Glowing hands, feet and hips on the goal figure's rig nodes: they sit where the goal pose
    // puts them, so the pose reads at a glance.
    for (const Ref<SceneObject>* n :
         {&goalPose->rootNode, &goalPose->leftArmNode, &goalPose->rightArmNode,
          &goalPose->leftLegNode, &goalPose->rightLegNode})
        Glow(Model(**n, "mark", "Sphere", {}, {0.16f, 0.16f, 0.16f}, {1, 0.82f, 0.3f, 1}));
    // The event only writes the goal figure's nodes; its rig is on from the start.
    goalPose->ikActive = true;
    goalPose->ikStrength = 1;
    data->playerPoser = goalPose;
    set->SetActive(false);
    data->poseObject = set;

    SceneObject* library = Child(spot, "poseLibrary", stand);
    data->defaultPose = PoseObject(*library, "defaultPose", {});
    // Every goal moves the hips and each hand and foot well clear of the neutral pose across the
    // screen (not only in depth), so no limb starts on its marker and each handle has a way to go.
    data->poses = {
        PoseObject(*library, "poses0",
                   {{kHead, {0.1f, 1.58f, 0.4f}},
                    {kRoot, {0.15f, 0.8f, 0}},
                    {kLeftArm, {-0.3f, 1.95f, 0}},
                    {kRightArm, {0.55f, 1.9f, 0}},
                    {kLeftLeg, {-0.3f, 0.05f, 0}},
                    {kRightLeg, {0.45f, 0.05f, 0}}}),
        PoseObject(*library, "poses1",
                   {{kHead, {0.15f, 1.6f, 0.4f}},
                    {kRoot, {0.2f, 0.8f, 0}},
                    {kLeftArm, {-0.15f, 1.25f, 0.1f}},
                    {kRightArm, {0.7f, 1.65f, 0}},
                    {kLeftLeg, {-0.32f, 0.05f, 0.1f}},
                    {kRightLeg, {0.55f, 0.3f, 0.1f}}}),
        PoseObject(*library, "poses2",
                   {{kHead, {0.05f, 1.45f, 0.4f}},
                    {kRoot, {0.05f, 0.7f, 0}},
                    {kLeftArm, {-0.36f, 1.4f, 0}},
                    {kRightArm, {0.75f, 1.35f, 0}},
                    {kLeftLeg, {-0.34f, 0.05f, 0.3f}},
                    {kRightLeg, {0.45f, 0.05f, -0.3f}}}),
    };
    // Limb codes: 0 root, 1 left arm, 2 right arm, 3 left leg, 4 right leg.
    data->poseHandles = {"1,3", "2,1", "3,0"};
    data->blockHandles = {"4", "3", "-1"};
    // The twerk: hips pushed back and low with the body tipped forward and the hands on the
    // knees, then up and nearly upright. Child 6 on are the elbow and knee hints.
    auto twerkPose = [&](const std::string& name, float hipsY, float hipsBack, float lean,
                         float handY, float kneeZ, float headY) {
        SceneObject* pose = PoseObject(*library, name,
                                       {{kHead, {0, headY, 0.8f}},
                                        {kRoot, {0, hipsY, -hipsBack}},
                                        {kLeftArm, {-0.22f, handY, 0.2f}},
                                        {kLeftLeg, {-0.22f, 0.05f, 0}},
                                        {kRightArm, {0.22f, handY, 0.2f}},
                                        {kRightLeg, {0.22f, 0.05f, 0}},
                                        {7, {-0.18f, 0.45f, kneeZ}},
                                        {9, {0.18f, 0.45f, kneeZ}}});
        pose->transform().GetChild(kRoot)->SetLocalRotation(Quaternion::Euler(lean, 0, 0));
        return pose;
    };
    data->twerkPoses = {twerkPose("twerkPoses0", 0.7f, 0.22f, 35, 0.5f, 0.55f, 1.3f),
                        twerkPose("twerkPoses1", 1, 0.08f, 10, 0.72f, 0.35f, 1.55f)};

    // The rival's rig, on her animated figure.
    if (RivalController* rival = node.rival.get())
        if (Animator* animator = rival->rivalAnimator.get()) {
            animator->ikPass = true;
            data->rivalPoser = BuildPoseRig(animator->gameObject(), *animator);
        }

    // The photographer walks in from the wings after the photoshoot: from the left on a win,
    // from the right on a loss, stopping in front of the model, facing him.
    // He stops to one side, so the camera's view of the model stays clear.
    data->winFrom = Child(spot, "winFrom", stand + Vector3{-6, 0, 2.4f});
    data->winTarget = Child(spot, "winTarget", stand + Vector3{1.2f, 0, 2.4f});
    data->loseFrom = Child(spot, "loseFrom", stand + Vector3{7, 0, 2.4f});
    data->loseTarget = Child(spot, "loseTarget", stand + Vector3{2.2f, 0, 2.4f});
    data->photographer = PhotographerFigure(spot, *data->winFrom);
}

// The backdrop's stars give a little twist now and then.
AnimationCurve TwistEase() {
    AnimationCurve c;
    c.AddKey(0, 0);
    c.AddKey(0.45f, 1.12f);
    c.AddKey(0.75f, 0.96f);
    c.AddKey(1, 1);
    return c;
}

// A camera flash at an onlooker's raised phone.
void AddAudienceFlash(SceneObject& member, Vector3 at) {
    SceneObject* o = Child(member, "flash", at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.1f;
    ps->startLifetime = 0.12f;
    ps->startSpeed = 0;
    ps->startSize = 0.6f;
    ps->rateOverTime = 0;
    ps->startColor = {1, 1, 0.95f, 1};
    ps->maxParticles = 1;
    ps->bursts = {{0, 1}};
    o->AddComponent<AudienceFlash>();
}

// The stage's rig over the event spot: a truss across the stage with two spot cans on it, whose
// beams cross on the spot, and the backdrop's frame: curtains at its sides and a row of marquee
// bulbs along its top.
void StageRig(SceneObject& spot, float halfLength, Vector3 target) {
    constexpr float kTrussY = 8.2f;
    BoxModel(spot, "truss", {0, kTrussY, target.z}, {10.6f, 0.25f, 0.25f},
             {0.15f, 0.14f, 0.18f, 1});
    for (float side : {-1.f, 1.f}) {
        const Vector3 lamp{side * 3.4f, kTrussY - 0.3f, target.z};
        const Vector3 to = target - lamp;
        const float length = to.Magnitude();
        SceneObject* can = Child(spot, side < 0 ? "stageSpotLeft" : "stageSpotRight", lamp);
        // Pointing down (as the bar lights' beams), then swung in towards the spot.
        const float swing = std::atan2(-to.x, -to.y) * 57.29578f;
        can->transform().SetLocalRotation(Quaternion::AngleAxis(-swing, {0, 0, 1}) *
                                          Quaternion{0.7071068f, 0, 0, 0.7071068f});
        SceneObject* beam =
            Model(*can, "beam", "Cone", {0, 0, length / 2}, {2.4f, length, 2.4f}, kStageBeam);
        beam->transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
        Glow(beam);
        Glow(Model(*can, "lamp", "Cylinder", {0, 0, 0.1f}, {0.55f, 0.35f, 0.55f},
                   {1, 0.97f, 0.85f, 1}))
            ->transform()
            .SetLocalRotation(Quaternion::Euler(90, 0, 0));
        BoxModel(*can, "housing", {0, 0, -0.15f}, {0.6f, 0.6f, 0.5f}, {0.12f, 0.12f, 0.15f, 1});
        // The backdrop's curtains, gathered at its sides.
        Model(spot, side < 0 ? "curtainLeft" : "curtainRight", "Cylinder",
              {side * 5.1f, 2.6f, halfLength - 1.1f}, {1.1f, 5.2f, 0.6f}, {0.85f, 0.22f, 0.45f, 1});
    }
    for (int i = 0; i < 11; ++i)
        Glow(Model(spot, "marqueeBulb" + std::to_string(i), kBox,
                   {-4.5f + 0.9f * static_cast<float>(i), 4.55f, halfLength - 1.2f},
                   {0.22f, 0.22f, 0.22f}, {1, 0.93f, 0.7f, 1}));
}

// The stage: a longer, wider part whose middle holds the event spot. The spot's trigger spans
// the whole width so the walk cannot miss it; the player stands a little further on.
Template StageTemplate(float halfLength,
                       std::function<void(SceneObject&, EventNode&)> addEventRival) {
    return {"Stage", [halfLength, addEventRival](SceneObject& root) {
                Part(root, LevelPart::Stage, halfLength, 10, kStageFloor);
                SceneObject* spot = Child(root, "eventSpot", {0, 0, 0});
                Trigger(*spot, "Event", {0, 1.5f, 0}, {10, 3, 1});
                // The spot where the event is held: a golden ring on the stage floor with a
                // backdrop of lights behind it.
                Model(*spot, "spotMark", "Cylinder", {0, 0.02f, 3}, {4.2f, 0.03f, 4.2f},
                      {1, 0.82f, 0.3f, 1});
                // The inner ring breathes in the floor's plane.
                Model(*spot, "spotInner", "Cylinder", {0, 0.04f, 3}, {3.4f, 0.03f, 3.4f},
                      {0.98f, 0.6f, 0.82f, 1})
                    ->AddComponent<Pulse>()
                    ->pulseDirection = {1, 0, 1};
                Model(*spot, "backdrop", kBox, {0, 2.2f, halfLength - 1}, {10, 4.4f, 0.3f},
                      {0.55f, 0.2f, 0.6f, 1});
                for (int i = 0; i < 7; ++i) {
                    SceneObject* star =
                        Glow(Model(*spot, "backdropLight" + std::to_string(i), "Star",
                                   {-4.5f + 1.5f * static_cast<float>(i), 3.6f, halfLength - 1.2f},
                                   {0.7f, 0.7f, 0.7f}, {1, 0.9f, 0.5f, 1}));
                    auto* twist = star->AddComponent<Twist>();
                    twist->curve = TwistEase();
                    // Alternate stars turn the other way.
                    if (i % 2) twist->rotation = -twist->rotation;
                }
                auto* node = spot->AddComponent<EventNode>();
                node->eventTarget = Child(*spot, "eventTarget", {0, 0, 3});
                StageRig(*spot, halfLength, {0, 0, 3});
                // Sparkles drifting up in front of the backdrop the whole time.
                SceneObject* sparkleObject = Child(*spot, "sparkles", {0, 2.5f, halfLength - 2});
                auto* sparkles = sparkleObject->AddComponent<ParticleSystem>();
                sparkles->loop = true;
                sparkles->rateOverTime = 14;
                sparkles->startLifetime = 1.6f;
                sparkles->startSpeed = 6;
                sparkles->startSize = 0.18f;
                sparkles->startColor = {1, 0.92f, 0.55f, 1};
                sparkles->maxParticles = 40;
                if (addEventRival) addEventRival(*spot, *node);
                AddPoseData(*spot, *node);
            }};
}

// The bonus level's pick-up: a rack of the whole outfit, one garment of each slot one behind the
// other down the middle of the first platform. Walking straight through it dresses him from wig
// to shoes, so the bonus level pays out at the judges unless he loses pieces on the way; a single
// garment would leave every bonus level lost at the judges. Without garment templates it is one
// wig, as before.
Template BonusClothingTemplate(const std::vector<Template>& garments) {
    return {"BonusClothing", [garments](SceneObject& root) {
                if (garments.empty()) {
                    Trigger(root, "Wearable", {0, 1, 0}, {1.4f, 2, 1.4f});
                    root.AddComponent<Wearable>()->currentItem = Item::Wig;
                    BoxModel(root, "model", {0, 1, 0}, {0.9f, 0.9f, 0.9f}, {1, 0.84f, 0.2f, 1});
                    return;
                }
                constexpr float kSpacing = 1.6f;
                const float first = -kSpacing * static_cast<float>(garments.size() - 1) / 2;
                for (size_t i = 0; i < garments.size(); ++i) {
                    SceneObject* piece = Child(root, garments[i].name,
                                               {0, 0, first + kSpacing * static_cast<float>(i)});
                    garments[i].build(*piece);
                }
            }};
}

// The bonus levels' extra crowd: a row of onlookers on both sides behind the stands, along the
// given stretch of z, some holding up a phone whose camera flashes.
Template AudienceTemplate(const std::string& name, float fromZ, float toZ, float sideX) {
    return {name, [fromZ, toZ, sideX](SceneObject& root) {
                int n = 0;
                for (float z = fromZ; z <= toZ + 1e-3f; z += 2.5f)
                    for (float side : {-1.f, 1.f}) {
                        SceneObject* m =
                            Child(root, "member" + std::to_string(n), {side * sideX, -0.6f, z});
                        const std::string mesh = "Spectator" + std::to_string(n % kSpectatorLooks);
                        Model(*m, "body", mesh.c_str(), {0, kSpectatorBox.y / 2, 0}, kSpectatorBox,
                              kSpectatorTints[n % std::size(kSpectatorTints)])
                            ->transform()
                            .SetLocalRotation(Quaternion::Euler(0, side < 0 ? 100.f : -100.f, 0));
                        // A raised phone, every few seats.
                        if (n % 3 == 1) {
                            Model(*m, "hand", "Box", {side * 0.25f, 2.05f, 0},
                                  {0.08f, 0.16f, 0.04f}, {0.1f, 0.1f, 0.12f, 1});
                            AddAudienceFlash(*m, {side * 0.25f, 2.15f, 0});
                        }
                        ++n;
                    }
            }};
}

// A hazard pattern: three obstacles across the runway, one lane left open. Each obstacle shows
// either its steak or its video-game look.
Template HazardPattern(const std::string& name, std::vector<float> xs) {
    return {
        name, [xs](SceneObject& root) {
            auto* contents = root.AddComponent<HazardPatternContents>();
            for (size_t i = 0; i < xs.size(); ++i) {
                SceneObject* obstacle = Child(root, "obstacle" + std::to_string(i), {xs[i], 0, 0});
                Trigger(*obstacle, "Hazard", {0, 0.6f, 0}, {1.6f, 1.2f, 1});
                // A steak on the bone: a thick rounded cut with the bone's end sticking out.
                SceneObject* steak = Model(*obstacle, "steakModels", "Sphere", {0, 0.3f, 0},
                                           {1.3f, 0.6f, 0.9f}, kSteak);
                Detail(*steak, "bone", "Capsule", {0.75f, 0.05f, 0}, {0.5f, 0.16f, 0.16f},
                       {0.96f, 0.93f, 0.85f, 1});
                Detail(*steak, "fat", "Sphere", {-0.2f, 0.28f, 0.05f}, {0.5f, 0.08f, 0.35f},
                       {0.95f, 0.85f, 0.8f, 1});
                contents->steakModels.emplace_back(steak);
                // A games console standing in the way, its screen lit towards the walk.
                SceneObject* console = BoxModel(*obstacle, "videoGameModels", {0, 0.35f, 0},
                                                {1.4f, 0.7f, 0.3f}, kVideoGame);
                Glow(Detail(*console, "screen", kBox, {0, 0.05f, -0.16f}, {1.1f, 0.45f, 0.02f},
                            {0.3f, 0.9f, 1, 1}));
                Detail(*console, "buttonA", "Sphere", {0.45f, -0.25f, -0.16f}, {0.1f, 0.1f, 0.04f},
                       {0.95f, 0.2f, 0.3f, 1});
                Detail(*console, "buttonB", "Sphere", {-0.45f, -0.25f, -0.16f}, {0.1f, 0.1f, 0.04f},
                       {0.3f, 0.9f, 0.3f, 1});
                contents->videoGameModels.emplace_back(console);
            }
        }};
}

Material Sky(const std::string& name, Color top, Color horizon) {
    Material m(name, top);
    m.shader = "Skybox/Gradient";
    m.SetColor("topColor", top).SetColor("horizonColor", horizon);
    return m;
}
}  // namespace

void BuildRunway(Engine& engine, const RunwayInputs& inputs) {
    SceneObject* finish = engine.CreateObject("finishLine");
    Trigger(*finish, "Finish", {0, 2, 0}, {10, 4, 1});
    BoxModel(*finish, "line", {0, 0.01f, 0}, {8, 0.02f, 0.8f}, {0.1f, 0.1f, 0.1f, 1});
    // A chequered band across the runway, and an arch the model walks under.
    for (int i = 0; i < 20; ++i)
        Glow(BoxModel(*finish, "check" + std::to_string(i),
                      {-3.8f + 0.8f * static_cast<float>(i / 2), 0.025f, i % 2 ? 0.2f : -0.2f},
                      {0.4f, 0.02f, 0.4f}, {0.97f, 0.97f, 0.97f, 1}));
    for (float side : {-1.f, 1.f})
        Model(*finish, side < 0 ? "archLeft" : "archRight", "Cylinder", {side * 4.6f, 2.2f, 0},
              {0.35f, 4.4f, 0.35f}, {0.95f, 0.35f, 0.65f, 1});
    BoxModel(*finish, "archTop", {0, 4.5f, 0}, {9.6f, 0.6f, 0.4f}, {0.95f, 0.35f, 0.65f, 1});

    SceneObject* generatorObject = engine.CreateObject("levelGenerator");
    auto* g = generatorObject->AddComponent<LevelGenerator>();
    g->useLevelGenerator = true;
    g->platformTemplate = PlatformTemplate(g->platformLength);
    g->stageTemplate = StageTemplate(g->stageLength, inputs.addEventRival);
    g->wearableTemplates = inputs.wearableTemplates;
    g->hazardTemplates = inputs.hazardTemplates;
    g->hazardPatternTemplates = {HazardPattern("HazardPatternOpenRight", {-3, -1, 1}),
                                 HazardPattern("HazardPatternOpenLeft", {-1, 1, 3}),
                                 HazardPattern("HazardPatternOpenMiddle", {-3, -1.6f, 1.6f, 3})};
    // The gem groups (five gems two units apart, their row at the group's x) and the bonus
    // levels' hanging lights are files, content/scenes/templates/.
    for (const char* group : {"GemLine", "GemLineLeft", "GemLineRight", "GemZigzag"})
        g->gemPatternTemplates.push_back(
            SceneFiles::FileTemplate(group, std::string("scenes/templates/") + group + ".json"));
    g->barLightTemplate = SceneFiles::FileTemplate("BarLight", "scenes/templates/BarLight.json");
    g->bonusClothingTemplate = BonusClothingTemplate(inputs.wearableTemplates);
    g->audiencePlatformTemplate = AudienceTemplate("AudiencePlatform", -6, 6, 8);
    g->audienceStageTemplate = AudienceTemplate("AudienceStage", -17.5f, 17.5f, 9);
    g->audienceFinishTemplate = AudienceTemplate("AudienceFinish", 2, 9.5f, 9);
    // The finish area's floor, from the last part's end past the line.
    BoxModel(*finish, "finishFloor", {0, -0.25f, -g->finishLength / 2 + 6},
             {10, 0.5f, g->finishLength + 12}, kFloor);
    Surroundings(*Child(*finish, "finishSet", {0, 0, -g->finishLength / 2 + 6}),
                 (g->finishLength + 12) / 2, 10, kEndsCrowdSpacing);
    g->finishLine = finish;
    // Where the model waits for the start: a landing before the generator's first part.
    SceneObject* start = engine.CreateObject("startLanding");
    BoxModel(*start, "floor", {0, -0.25f, -27}, {8, 0.5f, 9.6f}, kFloor);
    for (float side : {-1.f, 1.f})
        BoxModel(*start, side < 0 ? "edgeLeft" : "edgeRight", {side * 4.15f, -0.2f, -27},
                 {0.3f, 0.6f, 9.6f}, {kFloor.r * 0.8f, kFloor.g * 0.7f, kFloor.b * 0.85f, 1});
    Surroundings(*Child(*start, "startSet", {0, 0, -27}), 4.8f, 8, kEndsCrowdSpacing);

    auto* controller =
        engine.CreateObject("LevelGenerationController")->AddComponent<LevelGenerationController>();
    controller->levelGenerator = g;
    controller->skyBoxes = SkyThemes();
    controller->finalLevelSkybox =
        Sky("SkyNight", {0.05f, 0.04f, 0.12f, 1}, {0.3f, 0.12f, 0.35f, 1});
}

namespace {
// A judge on his chair behind the desk: the three told apart by build, hair and dress.
void JudgeFigure(SceneObject& j, int i, Color robe) {
    static const Color kSkins[3] = {
        {0.93f, 0.76f, 0.62f}, {0.55f, 0.38f, 0.28f}, {0.85f, 0.66f, 0.5f}};
    FigureBuild build = i == 2 ? MuscleheadBuild() : GuyBuild();
    build.height = 1.1f;
    build.skin = kSkins[i];
    Figure fig = BuildFigure(j, build);
    AddTorso(fig, "body", i == 2, {});
    AddLegs(fig, "legs", i == 2, {});
    AddShirt(fig, "robe", robe);
    AddTrousers(fig, "trousers", {0.15f, 0.15f, 0.2f});
    AddTrainers(fig, "shoes", {0.1f, 0.08f, 0.06f});
    if (i == 1) {  // the diva of the panel: a wig, lipstick and earrings
        AddWig(fig, "hair", {{0.95f, 0.45f, 0.7f}, {1, 1, 1}, 1});
        AddMakeUp(fig, "makeUp", {{0.85f, 0.05f, 0.25f}, {0.6f, 0.3f, 0.9f}, 0});
        AddEarrings(fig, fig.Bone(HumanBone::Head), "earrings", {1, 0.85f, 0.3f});
    } else {
        // The elder of the panel in long silver hair, the muscled one with his dark hair in a bun.
        if (i == 0)
            AddHair(fig, "hair", {0.78f, 0.78f, 0.8f}, HairCut::Long);
        else
            AddHair(fig, "hair", {0.1f, 0.08f, 0.06f}, HairCut::Bun);
        AddMaleFace(fig, "face", {0.2f, 0.15f, 0.1f});
    }
    BoxModel(j, "chair", {0, 0.5f, 0.35f}, {0.7f, 1, 0.15f}, {0.35f, 0.2f, 0.25f, 1});
}

std::shared_ptr<AnimatorController> JudgeAnimatorController() {
    auto c = AnimatorController::Create("Judge");
    c->defaultState = "Sit";
    c->AddState("Sit", 2, true);
    c->AddState("Hold Score", 1.5f, true);
    c->AddAnyStateTransition("Hold Score").WhenTrigger("Hold Score").Duration(0.2f);
    c->AddState("Sit Clap", 1.f, true);
    c->AddAnyStateTransition("Sit Clap").WhenTrigger("Sit Clap").Duration(0.2f);
    c->AddState("Stand Clap", 1.f, true);
    c->AddAnyStateTransition("Stand Clap").WhenTrigger("Stand Clap").Duration(0.2f);
    ClipLibrary::Attach(*c);
    return c;
}
}  // namespace

std::vector<Judge*> BuildJudges(Engine& engine) {
    SceneObject* finish = engine.Find("finishLine");
    SceneObject* root =
        finish ? Child(*finish, "judges", {0, 0, 15}) : engine.CreateObject("judges");
    // The judges' backdrop: a dark wall behind their desk framed in marquee bulbs, so the verdict
    // is given in the hall rather than against the sky.
    BoxModel(*root, "judgesBackdrop", {0, 2.4f, 3.5f}, {14, 6.4f, 0.3f}, {0.36f, 0.16f, 0.4f, 1});
    for (int i = 0; i < 15; ++i)
        Glow(Model(*root, "judgesBulb" + std::to_string(i), kBox,
                   {-6.3f + 0.9f * static_cast<float>(i), 5.3f, 3.3f}, {0.24f, 0.24f, 0.24f},
                   {1, 0.93f, 0.7f, 1}));
    for (int i = 0; i < 5; ++i) {
        SceneObject* star = Glow(Model(*root, "judgesStar" + std::to_string(i), "Star",
                                       {-4.8f + 2.4f * static_cast<float>(i), 4.2f, 3.3f},
                                       {0.8f, 0.8f, 0.8f}, {1, 0.85f, 0.45f, 1}));
        star->AddComponent<Twist>()->curve = TwistEase();
    }
    // Confetti cannons either side of the desk, fired with the judges' applause: big pieces in
    // four colours, thrown high over the model.
    auto* applause = root->AddComponent<AudienceCheer>();
    const Color confettiColours[] = {
        {1, 0.4f, 0.72f, 1}, {1, 0.84f, 0.3f, 1}, {0.35f, 0.85f, 1, 1}, {0.7f, 0.5f, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        SceneObject* cannon = Child(*root, "confetti" + std::to_string(i),
                                    {-3.3f + 2.2f * static_cast<float>(i), 1.4f, -0.3f});
        auto* ps = cannon->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 0.2f;
        ps->rateOverTime = 0;
        ps->startLifetime = 2;
        ps->startSpeed = 12;
        ps->startSize = 0.3f;
        ps->startColor = confettiColours[i];
        ps->maxParticles = 45;
        ps->bursts = {{0, 45}};
        applause->confetti.emplace_back(ps);
    }
    // Low enough that the seated judges show above it from behind the player.
    BoxModel(*root, "judgesDesk", {0, 0.35f, -0.6f}, {8, 0.7f, 0.8f}, {0.2f, 0.12f, 0.3f, 1});
    const Color robes[3] = {{0.3f, 0.55f, 0.9f, 1}, {0.9f, 0.75f, 0.2f, 1}, {0.5f, 0.8f, 0.45f, 1}};
    std::vector<Judge*> out;
    auto controller = JudgeAnimatorController();
    for (int i = 0; i < 3; ++i) {
        SceneObject* j = Child(*root, "judge" + std::to_string(i), {-2.6f + 2.6f * i, 0, 0});
        // Facing the runway he is judging.
        j->transform().SetLocalRotation(Quaternion::AngleAxis(180, {0, 1, 0}));
        auto* judge = j->AddComponent<Judge>();
        judge->anim = j->AddComponent<Animator>(controller);
        JudgeFigure(*j, i, robes[i]);
        SceneObject* board = Child(*j, "scoreBoard", {0, 2.9f, -0.3f});
        BoxModel(*board, "boardFace", {}, {0.9f, 0.6f, 0.05f}, {0.97f, 0.97f, 0.97f, 1});
        BoxModel(*board, "boardHandle", {0, -0.5f, 0}, {0.06f, 0.5f, 0.06f}, {0.4f, 0.3f, 0.2f, 1});
        board->AddComponent<LookAtCamera>();
        judge->scoreText = Child(*board, "scoreText", {0, 0, 0.04f})->AddComponent<Text>();
        judge->scoreText->text = "0";
        judge->scoreText->raycastTarget = false;
        board->SetActive(false);
        judge->scoreBoard = board;
        out.push_back(judge);
    }
    return out;
}

std::vector<Material> SkyThemes() {
    return {Sky("SkyBlush", {0.98f, 0.62f, 0.78f, 1}, {1, 0.88f, 0.8f, 1}),
            Sky("SkyViolet", {0.45f, 0.3f, 0.8f, 1}, {0.95f, 0.7f, 0.9f, 1}),
            Sky("SkyLagoon", {0.2f, 0.6f, 0.75f, 1}, {0.8f, 0.95f, 0.9f, 1}),
            Sky("SkyGold", {0.95f, 0.65f, 0.25f, 1}, {1, 0.9f, 0.6f, 1})};
}
