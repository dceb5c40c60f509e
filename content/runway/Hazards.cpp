#include "content/runway/Hazards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/art/ClipLibrary.h"
#include "content/art/Figure.h"
#include "game/runway/EventNode.h"
#include "game/runway/HazardDrag.h"
#include "game/runway/HazardMovement.h"
#include "game/runway/RivalController.h"
#include "game/runway/RivalOutfit.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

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

// One women's outfit on the figure's bones, one garment per slot, all hidden. Each tier has a
// wig cut, a top and a skirt length of its own, so the tiers read apart from afar.
std::vector<Ref<SceneObject>> WomensOutfit(Figure& f, const OutfitLook& look, int tier) {
    static const int kWig[3] = {1, 0, 2};    // bob, long, beehive
    static const int kSkirt[3] = {0, 2, 1};  // mini, mermaid gown, pencil
    static const int kShoes[3] = {0, 2, 1};  // pumps, stilettos, platforms
    const Color trim{0.98f, 0.92f, 0.6f};
    std::vector<Ref<SceneObject>> garments;
    garments.push_back(AddWig(f, kSlotNames[0], {look.wig, look.makeUp, kWig[tier - 1]}));
    garments.push_back(AddMakeUp(f, kSlotNames[1], {look.makeUp, look.top, 0}));
    garments.push_back(AddTop(f, kSlotNames[2], {look.top, trim, tier - 1}));
    garments.push_back(AddSkirt(f, kSlotNames[3], {look.skirt, trim, kSkirt[tier - 1]}));
    garments.push_back(AddHeels(f, kSlotNames[4], {look.shoes, trim, kShoes[tier - 1]}));
    for (auto& g : garments) g->SetActive(false);
    return garments;
}

std::vector<Ref<SceneObject>> MaleOutfit(Figure& f) {
    std::vector<Ref<SceneObject>> garments;
    // Her own long hair, put away when she wears a wig.
    garments.push_back(AddHair(f, kSlotNames[0], {0.3f, 0.2f, 0.1f}, HairCut::Long));
    // The male face: stubble and brows where the make-up goes.
    garments.push_back(AddMaleFace(f, kSlotNames[1], {0.3f, 0.2f, 0.1f}));
    garments.push_back(AddShirt(f, kSlotNames[2], {0.25f, 0.45f, 0.75f}));
    garments.push_back(AddTrousers(f, kSlotNames[3], {0.2f, 0.22f, 0.3f}));
    garments.push_back(AddTrainers(f, kSlotNames[4], {0.95f, 0.95f, 0.95f}));
    return garments;
}

// The rigged figure under its animated object: her body (the blend-shaped mesh), the three
// women's outfits, the male clothes and the accessories. Returns the right hand, for what she
// holds.
SceneObject* BuildRivalFigure(SceneObject& animated, RivalOutfit& outfit) {
    Figure f = BuildFigure(animated, RivalBuild());
    outfit.body = AddRivalBody(f);
    outfit.apparelT1 = WomensOutfit(f, kTierLooks[0], 1);
    outfit.apparelT2 = WomensOutfit(f, kTierLooks[1], 2);
    outfit.apparelT3 = WomensOutfit(f, kTierLooks[2], 3);
    outfit.maleApparel = MaleOutfit(f);
    outfit.watch = AddWatch(f, "watch");
    SceneObject* earrings = Group(f.Bone(HumanBone::Head), "earrings");
    for (int tier = 0; tier < 3; ++tier) {
        SceneObject* pair = AddEarrings(f, *earrings, "T" + std::to_string(tier + 1),
                                        kTierLooks[static_cast<size_t>(tier)].makeUp);
        pair->SetActive(false);
        outfit.earrings.push_back(pair);
    }
    return &f.Bone(HumanBone::RightHand);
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
                BuildRivalFigure(*animated, *walker);
            }};
}

Template PlainHazard(const std::string& name, Vector3 size, Color color, const char* mesh = "Box") {
    return {name, [=](SceneObject& root) {
                Part(root, "model", mesh, {0, size.y / 2, 0}, size, color);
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
        PlainHazard("HazardSpill", {1.4f, 0.06f, 1.4f}, {0.35f, 0.8f, 0.95f}, "SpillPuddle"),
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
    SceneObject* hand = BuildRivalFigure(*animated, *rival);
    rival->eventNode = eventSpot.GetComponent<EventNode>();

    SceneObject* mic = AddMicrophone(hand->transform(), "microphone");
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
