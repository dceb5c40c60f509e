#include "content/HazardContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/animation/ClipLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "runway/EventNode.h"
#include "runway/HazardDrag.h"
#include "runway/HazardMovement.h"
#include "runway/RivalController.h"
#include "runway/RivalOutfit.h"
#include "state/Item.h"

namespace {

constexpr float kPi = 3.14159265f;

SceneObject* Part(SceneObject& parent, const std::string& name, const std::string& mesh,
                  Vector3 position, Vector3 scale, Color color) {
    SceneObject* obj = SceneObject::Create(name, &parent.transform());
    obj->transform().SetLocalPosition(position);
    obj->transform().SetLocalScale(scale);
    auto* r = obj->AddComponent<MeshRenderer>();
    r->SetSharedMesh(mesh);
    r->material = Material(name, color);
    return obj;
}

SceneObject* Group(SceneObject& parent, const std::string& name, Vector3 position = {}) {
    SceneObject* obj = SceneObject::Create(name, &parent.transform());
    obj->transform().SetLocalPosition(position);
    return obj;
}

// --- the rival figure ---------------------------------------------------------------------

// Heights on the figure, from the feet (the rig's hips sit at kHips).
constexpr float kHips = 0.95f;

const char* kSlotNames[kItemCount] = {"Wig", "MakeUp", "Top", "Skirt", "Shoes"};

struct OutfitLook {
    Color wig, makeUp, top, skirt, shoes;
};

// Tier 1: pink party look; tier 2: purple gown; tier 3: gold show outfit.
const std::array<OutfitLook, 3> kTierLooks{{
    {{0.98f, 0.85f, 0.25f},
     {0.95f, 0.2f, 0.45f},
     {1.0f, 0.4f, 0.7f},
     {0.95f, 0.25f, 0.6f},
     {0.9f, 0.1f, 0.4f}},
    {{0.15f, 0.1f, 0.15f},
     {0.6f, 0.1f, 0.7f},
     {0.55f, 0.2f, 0.8f},
     {0.45f, 0.15f, 0.7f},
     {0.3f, 0.05f, 0.45f}},
    {{0.95f, 0.95f, 0.95f},
     {0.85f, 0.6f, 0.1f},
     {0.95f, 0.75f, 0.15f},
     {0.9f, 0.7f, 0.1f},
     {0.8f, 0.55f, 0.05f}},
}};

// One women's outfit: a group named after its field, with one garment per slot, all hidden.
std::vector<Ref<SceneObject>> WomensOutfit(SceneObject& hips, const std::string& field,
                                           const OutfitLook& look, int tier) {
    SceneObject* group = Group(hips, field);
    std::vector<Ref<SceneObject>> garments;
    // Each tier's wig and skirt differ in shape so the tiers read apart from afar.
    const float wigLength = 0.25f + 0.15f * static_cast<float>(tier);
    const float skirtLength = 0.7f - 0.15f * static_cast<float>(tier - 1);
    garments.push_back(Part(*group, kSlotNames[0], "Sphere", {0, 0.92f - wigLength * 0.3f, -0.03f},
                            {0.36f, wigLength + 0.2f, 0.34f}, look.wig));
    garments.push_back(
        Part(*group, kSlotNames[1], "Box", {0, 0.88f, 0.13f}, {0.2f, 0.08f, 0.02f}, look.makeUp));
    garments.push_back(
        Part(*group, kSlotNames[2], "Box", {0, 0.42f, 0}, {0.52f, 0.42f, 0.32f}, look.top));
    garments.push_back(Part(*group, kSlotNames[3], "Cone", {0, -0.05f - skirtLength * 0.3f, 0},
                            {0.6f, skirtLength, 0.45f}, look.skirt));
    SceneObject* shoes = Group(*group, kSlotNames[4], {0, -kHips + 0.06f, 0.03f});
    Part(*shoes, "left", "Box", {-0.12f, 0, 0}, {0.12f, 0.12f, 0.26f}, look.shoes);
    Part(*shoes, "right", "Box", {0.12f, 0, 0}, {0.12f, 0.12f, 0.26f}, look.shoes);
    garments.push_back(shoes);
    for (auto& g : garments) g->SetActive(false);
    return garments;
}

std::vector<Ref<SceneObject>> MaleOutfit(SceneObject& hips) {
    SceneObject* group = Group(hips, "maleApparel");
    std::vector<Ref<SceneObject>> garments;
    garments.push_back(Part(*group, kSlotNames[0], "Box", {0, 1.0f, -0.02f}, {0.3f, 0.08f, 0.3f},
                            {0.3f, 0.2f, 0.1f}));
    // The male face: a stubble shadow where the make-up goes.
    garments.push_back(Part(*group, kSlotNames[1], "Box", {0, 0.8f, 0.13f}, {0.2f, 0.06f, 0.02f},
                            {0.45f, 0.4f, 0.38f}));
    garments.push_back(Part(*group, kSlotNames[2], "Box", {0, 0.42f, 0}, {0.5f, 0.45f, 0.3f},
                            {0.25f, 0.45f, 0.75f}));
    garments.push_back(Part(*group, kSlotNames[3], "Box", {0, -0.42f, 0}, {0.42f, 0.95f, 0.26f},
                            {0.2f, 0.22f, 0.3f}));
    SceneObject* shoes = Group(*group, kSlotNames[4], {0, -kHips + 0.05f, 0.03f});
    Part(*shoes, "left", "Box", {-0.12f, 0, 0}, {0.12f, 0.1f, 0.26f}, {0.95f, 0.95f, 0.95f});
    Part(*shoes, "right", "Box", {0.12f, 0, 0}, {0.12f, 0.1f, 0.26f}, {0.95f, 0.95f, 0.95f});
    garments.push_back(shoes);
    return garments;
}

// The figure under its animated object: a rig's hips with torso (the blend-shaped body), head,
// arms and legs, the three women's outfits, the male clothes and the accessories. Returns the
// right hand, for what the figure holds.
SceneObject* BuildFigure(SceneObject& animated, RivalOutfit& outfit) {
    const Color skin{0.85f, 0.65f, 0.5f};
    SceneObject* hips = Group(animated, "hips", {0, kHips, 0});

    SceneObject* bodyObj = SceneObject::Create("body", &hips->transform());
    bodyObj->transform().SetLocalPosition({0, 0.4f, 0});
    bodyObj->transform().SetLocalScale({0.46f, 0.8f, 0.28f});
    auto* body = bodyObj->AddComponent<SkinnedMeshRenderer>();
    // Bust, waist, hips, thighs, heel lift and shoulders, as the outfits' fit table drives them.
    body->SetSharedMesh(Mesh{"RivalBody", {"B0", "B1", "B2", "B3", "B4", "B5"}});
    body->material = Material("body", skin);
    body->rootBone = &hips->transform();
    outfit.body = body;

    Part(*hips, "head", "Sphere", {0, 0.9f, 0}, {0.26f, 0.3f, 0.26f}, skin);
    Part(*hips, "legLeft", "Capsule", {-0.12f, -0.45f, 0}, {0.14f, 0.9f, 0.14f}, skin);
    Part(*hips, "legRight", "Capsule", {0.12f, -0.45f, 0}, {0.14f, 0.9f, 0.14f}, skin);
    Part(*hips, "armLeft", "Capsule", {-0.32f, 0.4f, 0}, {0.1f, 0.62f, 0.1f}, skin);
    Part(*hips, "armRight", "Capsule", {0.32f, 0.4f, 0}, {0.1f, 0.62f, 0.1f}, skin);
    SceneObject* hand = Group(*hips, "handRight", {0.34f, 0.1f, 0.05f});

    outfit.apparelT1 = WomensOutfit(*hips, "apparelT1", kTierLooks[0], 1);
    outfit.apparelT2 = WomensOutfit(*hips, "apparelT2", kTierLooks[1], 2);
    outfit.apparelT3 = WomensOutfit(*hips, "apparelT3", kTierLooks[2], 3);
    outfit.maleApparel = MaleOutfit(*hips);

    outfit.watch = Part(*hips, "watch", "Box", {-0.32f, 0.14f, 0}, {0.12f, 0.05f, 0.12f},
                        {0.75f, 0.75f, 0.8f});
    SceneObject* earrings = Group(*hips, "earrings", {0, 0.84f, 0});
    for (int tier = 0; tier < 3; ++tier) {
        SceneObject* pair = Group(*earrings, "T" + std::to_string(tier + 1));
        Color c = kTierLooks[static_cast<size_t>(tier)].makeUp;
        Part(*pair, "left", "Sphere", {-0.14f, 0, 0}, {0.05f, 0.05f, 0.05f}, c);
        Part(*pair, "right", "Sphere", {0.14f, 0, 0}, {0.05f, 0.05f, 0.05f}, c);
        pair->SetActive(false);
        outfit.earrings.push_back(pair);
    }
    return hand;
}

// A clip that bobs and sways the hips: amplitude in units, sway in degrees, beats per pass.
std::function<void(Animator&, float, float)> HipsClip(float bob, float sway, float beats) {
    return [=](Animator& a, float t, float w) {
        Transform* hips = a.transform().Find("hips");
        if (!hips) return;
        const float phase = 2 * kPi * beats * t;
        Vector3 p = hips->localPosition();
        float y = kHips + bob * std::fabs(std::sin(phase));
        p.y += (y - p.y) * w;
        hips->SetLocalPosition(p);
        hips->SetLocalRotation(Quaternion::Euler(0, 0, sway * w * std::sin(phase)));
    };
}

// The walker stands until the player is near, then walks towards him.
std::shared_ptr<AnimatorController> WalkerController() {
    auto c = AnimatorController::Create("RivalWalker");
    c->AddState("Idle", 2, true).motion = HipsClip(0.01f, 2, 1);
    c->AddState("Walk", 0.8f, true).motion = HipsClip(0.05f, 6, 2);
    c->AddTransition("Idle", "Walk").WhenTrigger("Walk").Duration(0.15f);
    ClipLibrary::Attach(*c);
    return c;
}

// The event rival performs by the event's verdict and then strikes her ending pose; the singing
// states are named as their triggers, since the singing event asks which one is playing.
std::shared_ptr<AnimatorController> EventRivalController() {
    auto c = AnimatorController::Create("EventRival");
    c->AddState("Idle", 2, true).motion = HipsClip(0.01f, 3, 1);
    struct Performance {
        const char* name;
        float bob, sway, beats;
    };
    const Performance performances[] = {
        {"EventSingGood", 0.02f, 4, 1},   {"EventSingBad", 0.005f, 1, 0.5f},
        {"EventPoseGood", 0, 8, 0.25f},   {"EventPoseBad", 0, 2, 0.25f},
        {"EventDanceGood", 0.08f, 12, 2}, {"EventDanceBad", 0.02f, 3, 1},
        {"EventEndGood", 0.06f, 10, 2},   {"EventEndBad", 0, 1, 0.25f},
    };
    for (const auto& p : performances) {
        c->AddState(p.name, 1.5f, true).motion = HipsClip(p.bob, p.sway, p.beats);
        // She sings from the song's start, so her verdict may ask for the state she is in: it
        // must use up that trigger, or it would pull her back from her ending into singing.
        const bool sing = std::string_view(p.name).starts_with("EventSing");
        c->AddAnyStateTransition(p.name).WhenTrigger(p.name).Duration(0.2f).ToSelf(sing);
    }
    ClipLibrary::Attach(*c);
    return c;
}

// A hazard's trigger volume on its root, so the player's contact takes the whole hazard away.
void HazardVolume(SceneObject& root, Vector3 size, float height) {
    root.tag = "Hazard";
    auto* box = root.AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {size.x, height, size.z};
    box->center = {0, height / 2, 0};
}

Template RivalWalkerTemplate() {
    auto controller = WalkerController();
    return {"RivalHazard", [controller](SceneObject& root) {
                root.tag = "RivalHazard";
                // A body of her own, so volumes without one (the removers) meet her too.
                root.AddComponent<Rigidbody>()->constraints = Rigidbody::FreezeRotation;
                auto* volume = root.AddComponent<CapsuleCollider>();
                volume->isTrigger = true;
                volume->radius = 0.4f;
                volume->height = 1.9f;
                volume->center = {0, 0.95f, 0};
                // She faces the player, who comes up the runway towards her.
                SceneObject* animated = Group(root, "anim");
                animated->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
                auto* walker = root.AddComponent<HazardDrag>();
                walker->anim = animated->AddComponent<Animator>(controller);
                BuildFigure(*animated, *walker);
            }};
}

Template PlainHazard(const std::string& name, Vector3 size, Color color) {
    return {name, [=](SceneObject& root) {
                Part(root, "model", "Box", {0, size.y / 2, 0}, size, color);
                HazardVolume(root, size, std::max(size.y, 1.2f));
            }};
}

Template SweepingHazard() {
    const Vector3 size{1.4f, 0.5f, 0.5f};
    return {
        "SweepingHazard", [=](SceneObject& root) {
            Part(root, "model", "Box", {0, 0.45f, 0}, size, {0.95f, 0.45f, 0.1f});
            Part(root, "post", "Capsule", {0, 0.2f, 0}, {0.15f, 0.4f, 0.15f}, {0.3f, 0.3f, 0.3f});
            // Warning stripes on the sweeping arm, so it reads as moving machinery.
            for (int i = 0; i < 3; ++i)
                Part(root, "stripe" + std::to_string(i), "Box",
                     {-0.45f + 0.45f * static_cast<float>(i), 0.45f, -0.26f}, {0.18f, 0.52f, 0.02f},
                     {0.15f, 0.12f, 0.1f});
            HazardVolume(root, size, 1.2f);
            root.AddComponent<HazardMovement>();
        }};
}

}  // namespace

std::vector<Template> HazardTemplates() {
    return {
        RivalWalkerTemplate(),
        // A spilt drink: flat on the floor, but the whole stride through it counts.
        PlainHazard("HazardSpill", {1.4f, 0.06f, 1.4f}, {0.35f, 0.8f, 0.95f}),
        // A dropped make-up case.
        PlainHazard("HazardCase", {1.0f, 0.7f, 0.8f}, {0.2f, 0.2f, 0.25f}),
        SweepingHazard(),
        // A bench across most of the runway: only the edges get round it.
        PlainHazard("HazardBench", {3.2f, 0.55f, 0.7f}, {0.55f, 0.35f, 0.2f}),
    };
}

RivalController* BuildEventRival(SceneObject& eventSpot) {
    Engine& engine = eventSpot.engine();
    engine.BeginConstruction();
    // Named after the event spot's field that refers to her.
    SceneObject* root = engine.CreateObject("rival", &eventSpot.transform());
    // Beside the place where the player performs, turned to face the audience.
    Vector3 place{0, 0, 0};
    if (auto* node = eventSpot.GetComponent<EventNode>())
        if (SceneObject* target = node->eventTarget.get())
            if (target->transform().parent() == &eventSpot.transform())
                place = target->transform().localPosition();
    root->transform().SetLocalPosition(place + Vector3{2.2f, 0, 0});
    root->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));

    auto* rival = root->AddComponent<RivalController>();
    SceneObject* animated = Group(*root, "rivalAnimator");
    rival->rivalAnimator = animated->AddComponent<Animator>(EventRivalController());
    SceneObject* hand = BuildFigure(*animated, *rival);
    rival->eventNode = eventSpot.GetComponent<EventNode>();

    SceneObject* mic = Group(*hand, "microphone");
    Part(*mic, "handle", "Capsule", {0, 0.08f, 0}, {0.04f, 0.18f, 0.04f}, {0.1f, 0.1f, 0.1f});
    Part(*mic, "head", "Sphere", {0, 0.2f, 0}, {0.08f, 0.08f, 0.08f}, {0.7f, 0.7f, 0.75f});
    mic->SetActive(false);
    rival->microphone = mic;

    SceneObject* confettiObj = Group(*root, "eventWinnerConfetti", {0, 2.6f, 0});
    auto* confetti = confettiObj->AddComponent<ParticleSystem>();
    confetti->playOnAwake = false;
    confetti->loop = true;
    confetti->rateOverTime = 60;
    confetti->startLifetime = 1.5f;
    confetti->startSpeed = 3;
    confetti->startSize = 0.08f;
    confetti->startColor = {1.0f, 0.8f, 0.2f};
    rival->eventWinnerConfetti = confetti;
    engine.EndConstruction();
    return rival;
}
