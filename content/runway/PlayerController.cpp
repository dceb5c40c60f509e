#include "content/runway/PlayerController.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/art/ClipLibrary.h"
#include "content/art/Figure.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/events/PlayerPose.h"
#include "game/events/PopUpText.h"
#include "game/events/PoseData.h"
#include "game/runway/ClothingManager.h"
#include "game/runway/Judge.h"
#include "game/runway/PlayerAnimEvents.h"
#include "game/runway/PlayerCamMirror.h"
#include "game/runway/PlayerController.h"
#include "game/runway/Wearable.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Outline.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// A coloured library shape as a child of parent, at a local position and size.
SceneObject* Shape(Transform& parent, const std::string& name, const char* mesh, Vector3 at,
                   Vector3 size, Color color) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMesh(mesh);
    r->material = Material(name, color);
    return o;
}

ParticleSystem* Effect(Transform& parent, const std::string& name, Vector3 at, Color color,
                       int burst) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition(at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.6f;
    ps->rateOverTime = 0;
    ps->startColor = color;
    ps->startSize = 0.15f;
    ps->bursts = {{0, burst}};
    return ps;
}

// Where each slot's garment sits on the figure (model space, a 1.8-unit tall man): a knocked-off
// garment's burst starts there.
const Vector3 kGarmentAt[kItemCount] = {
    {0, 1.78f, -0.02f}, {0, 1.62f, 0.125f}, {0, 1.3f, 0}, {0, 0.85f, 0}, {0, 0.05f, 0.04f},
};

// Each slot's pick-up as it floats on the runway: the model (its colours are its own where
// the tint is white), its size at the model's proportions, and the tint of its white parts.
struct PickUpLook {
    const char* mesh;
    Vector3 size;
    Color color;
};
const PickUpLook kPickUp[kItemCount] = {
    {"PickupWig", Vector3{0.98f, 1.04f, 0.95f} * 0.8f, {1, 1, 1}},
    {"PickupMakeUp", Vector3{0.44f, 0.99f, 0.44f} * 0.8f, {1, 1, 1}},
    {"PickupTop", Vector3{1.02f, 0.74f, 0.39f} * 1.0f, {0.95f, 0.3f, 0.6f}},
    {"PickupSkirt", Vector3{1.37f, 0.85f, 1.37f} * 0.72f, {0.95f, 0.3f, 0.6f}},
    {"PickupShoes", Vector3{1.0f, 0.64f, 0.27f} * 1.0f, {0.95f, 0.3f, 0.6f}},
};

// The measuring shapes of the player's torso and legs, by index.
const std::vector<std::string> kMeasures = {"Chest", "Bust",  "Knees", "Thighs",
                                            "Heels", "Waist", "Feet",  "Hips"};

// How each outfit's garments look, from the catalogue: a wig cut and colour of its own, the
// group's colour on the clothes, and the two variants of a group cut differently. Without a
// catalogue every outfit is there in plain white, so the run still dresses him.
ApparelCatalogue::Outfit OutfitLook(int o) {
    const std::vector<ApparelCatalogue::Outfit>& outfits = ApparelCatalogue::Loaded().outfits;
    if (o >= 0 && o < static_cast<int>(outfits.size())) return outfits[static_cast<size_t>(o)];
    return {};
}

std::string SlotName(int slot) {
    return std::string(SlotKey(static_cast<Item>(slot)));
}

// The player's animation controller: the running styles, the event and finish moves, and the
// fall, whose last key lets the player get up. A run trigger fired during the fall waits for
// the end of it.
std::shared_ptr<AnimatorController> PlayerAnimatorController() {
    auto c = AnimatorController::Create("Player");
    c->defaultState = "Idle";
    c->AddParameter("Falling", AnimatorControllerParameterType::Bool);
    c->AddState("Idle", 2, true);
    for (const char* run : {"MaleRun", "DragRun"}) {
        c->AddState(run, 0.8f, true);
        // Into itself as well: a style asked for while it already runs must use up its trigger,
        // or the stale trigger would pull him back into it after the next change of style.
        c->AddAnyStateTransition(run)
            .WhenTrigger(run)
            .WhenBool("Falling", false)
            .Duration(0.15f)
            .ToSelf();
    }
    c->AddState("Fall", 1.2f).AddEvent(1.f, "BalanceAfterFall");
    // A second hit while he is down starts the fall over; otherwise its trigger would wait and
    // play a fall once he is up and running again.
    c->AddAnyStateTransition("Fall").WhenTrigger("Fall").Duration(0.05f).ToSelf();
    c->AddTransition("Fall", "MaleRun").ExitTime(1).WhenBool("Falling", false).Duration(0.15f);
    struct Move {
        const char* name;
        float length;
        bool loop;
    };
    for (const Move& m :
         {Move{"EventIdle", 2, true}, Move{"Pose", 2, true}, Move{"EventDanceGood", 3, true},
          Move{"EventDanceBad", 2.5f, false}, Move{"EventSingGood", 2, true},
          Move{"EventSingBad", 2, false}, Move{"EventPoseGood", 2.5f, true},
          Move{"EventPoseBad", 2.5f, false}, Move{"EventEndBad", 2, false}, Move{"Dance", 3, true},
          Move{"Cry", 3, true}}) {
        c->AddState(m.name, m.length, m.loop);
        // The singing event puts him in his singing state before the performance asks for it
        // again: that call must use up its trigger, or the stale trigger would pull him back
        // into singing once he runs on.
        const bool sing = std::string_view(m.name).starts_with("EventSing");
        c->AddAnyStateTransition(m.name).WhenTrigger(m.name).Duration(0.2f).ToSelf(sing);
    }
    ClipLibrary::Attach(*c);
    return c;
}

// The pose rig's ten nodes, in the pose objects' order, where the bare figure has each part: the
// posing events copy a pose's local positions onto them, so they live in the figure's own space.
struct RigNode {
    Ref<SceneObject> PlayerPose::*field;
    const char* name;
    Vector3 at;
};
const RigNode kRigNodes[PoseData::kPoseChildren] = {
    {&PlayerPose::headNode, "headNode", {0, 1.62f, 0.4f}},
    {&PlayerPose::rootNode, "rootNode", {0, 0.95f, 0}},
    {&PlayerPose::leftArmNode, "leftArmNode", {-0.32f, 0.85f, 0}},
    {&PlayerPose::leftLegNode, "leftLegNode", {-0.12f, 0.05f, 0}},
    {&PlayerPose::rightArmNode, "rightArmNode", {0.32f, 0.85f, 0}},
    {&PlayerPose::rightLegNode, "rightLegNode", {0.12f, 0.05f, 0}},
    {&PlayerPose::leftArmHint, "leftArmHint", {-0.4f, 1.15f, -0.3f}},
    {&PlayerPose::leftLegHint, "leftLegHint", {-0.12f, 0.5f, 0.3f}},
    {&PlayerPose::rightArmHint, "rightArmHint", {0.4f, 1.15f, -0.3f}},
    {&PlayerPose::rightLegHint, "rightLegHint", {0.12f, 0.5f, 0.3f}},
};

// The win and lose captions pop up over the middle of the screen: large, then settling, then
// gone after two seconds.
AnimationCurve CaptionPop() {
    AnimationCurve c;
    c.AddKey(0, 0);
    c.AddKey(0.18f, 1.25f);
    c.AddKey(0.32f, 1);
    c.AddKey(1.75f, 1);
    c.AddKey(2, 0);
    return c;
}

PopUpText* Caption(SceneObject& canvas, const std::string& name, Color color) {
    Text* label = UiKit::Label(&canvas, name, {0, 420}, {1050, 260}, "", 170);
    label->alignment = Text::Alignment::MiddleCenter;
    label->font = "caption";
    label->color = color;
    label->raycastTarget = false;
    UiKit::Outline(label);
    SceneObject& o = label->gameObject();
    auto* pop = o.AddComponent<PopUpText>();
    pop->popUpText = label;
    pop->animCurve = CaptionPop();
    o.transform().SetLocalScale({0, 0, 0});
    o.SetActive(false);
    return pop;
}

SceneObject* WaypointRoot(Engine& engine) {
    if (SceneObject* existing = engine.Find("targetLocations")) return existing;
    return engine.CreateObject("targetLocations");
}

}  // namespace

PlayerController* BuildPlayer(Engine& engine, PlayerController::CharacterModel build) {
    engine.BeginConstruction();
    SceneObject* root = engine.CreateObject("player");
    root->tag = "Player";
    auto* player = root->AddComponent<PlayerController>();
    player->currentCharacter = build;
    // A playable level speeds up to the running speed.
    player->doAccelerate = true;
    auto* body = root->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    player->rb = body;
    auto* volume = root->AddComponent<CapsuleCollider>();
    volume->isTrigger = true;
    volume->center = {0, 0.9f, 0};
    volume->radius = 0.35f;
    volume->height = 1.8f;
    auto* cm = root->AddComponent<ClothingManager>();
    player->cm = cm;

    Transform& rootT = root->transform();
    SceneObject* model = SceneObject::Create("playerModel", &rootT);
    player->playerModel = model;
    player->anim = model->AddComponent<Animator>(PlayerAnimatorController());
    model->AddComponent<PlayerAnimEvents>();
    Transform& m = model->transform();

    SceneObject* look = SceneObject::Create("lookAtObject", &rootT);
    look->transform().SetLocalPosition({0, 1.6f, 2});
    player->lookAtObject = look;

    // The figure: a rigged body of the chosen build, with both sets of torso and legs, the
    // regular ones the garments are measured on and the muscular ones Musclehead starts in.
    const bool muscular = player->currentCharacter == PlayerController::CharacterModel::Musclehead;
    Figure fig = BuildFigure(*model, muscular ? MuscleheadBuild() : GuyBuild());
    player->regularTorso = AddTorso(fig, "regularTorso", false, kMeasures);
    player->regularLegs = AddLegs(fig, "regularLegs", false, kMeasures);
    player->muscularTorso = AddTorso(fig, "muscularTorso", true, kMeasures);
    player->muscularLegs = AddLegs(fig, "muscularLegs", true, kMeasures);
    player->regularTorso->gameObject().SetActive(!muscular);
    player->regularLegs->gameObject().SetActive(!muscular);
    player->muscularTorso->gameObject().SetActive(muscular);
    player->muscularLegs->gameObject().SetActive(muscular);
    // The clothes hang from the shoulders; they rest slightly wider on the muscular torso.
    auto shoulder = [&](const char* name, float x) {
        SceneObject* o = SceneObject::Create(name, &m);
        auto* c = o->AddComponent<PositionConstraint>();
        c->AddSource(player->regularTorso->transform());
        c->weight = 0;
        c->translationAtRest = {x, 1.45f, 0};
        o->transform().SetLocalPosition(c->translationAtRest);
        return c;
    };
    player->rightShoulder = shoulder("rightShoulder", 0.22f);
    player->leftShoulder = shoulder("leftShoulder", -0.22f);

    // The male clothes, shown at the start, one per slot.
    cm->maleApparel.push_back(AddMaleHair(fig, SlotName(0), {0.25f, 0.18f, 0.1f}));
    cm->maleApparel.push_back(AddMaleFace(fig, SlotName(1), {0.3f, 0.2f, 0.12f}));
    cm->maleApparel.push_back(AddShirt(fig, SlotName(2), {0.85f, 0.85f, 0.88f}));
    cm->maleApparel.push_back(AddTrousers(fig, SlotName(3), {0.2f, 0.25f, 0.45f}));
    cm->maleApparel.push_back(AddTrainers(fig, SlotName(4), {0.95f, 0.95f, 0.95f}));

    // The twelve outfits on the bones, every garment hidden until it is picked up.
    for (int o = 0; o < ClothingManager::kOutfitCount; ++o) {
        ClothingManager::Outfit& garments = *cm->OutfitAt(o);
        const ApparelCatalogue::Outfit look = OutfitLook(o);
        garments.push_back(AddWig(fig, SlotName(0), look.wig));
        garments.push_back(AddMakeUp(fig, SlotName(1), look.makeUp));
        garments.push_back(AddTop(fig, SlotName(2), look.top));
        garments.push_back(AddSkirt(fig, SlotName(3), look.skirt));
        garments.push_back(AddHeels(fig, SlotName(4), look.shoes));
        for (auto& g : garments) g->SetActive(false);
    }
    SceneObject* earrings = SceneObject::Create("earrings", &fig.Bone(HumanBone::Head).transform());
    for (int k = 0; k < ClothingManager::kEarringCount; ++k) {
        SceneObject* pair = AddEarrings(
            fig, *earrings, std::string("earring") + (ApparelCatalogue::OutfitName(k) + 7),
            OutfitLook(k).earrings);
        pair->SetActive(false);
        cm->earrings.push_back(pair);
    }

    player->pickUpParticles = Effect(rootT, "pickUpParticles", {0, 1, 0}, {1, 0.5f, 0.85f}, 24);
    player->pickUpGemParticles =
        Effect(rootT, "pickUpGemParticles", {0, 1, 0}, {0.4f, 0.9f, 1}, 12);
    player->downGradeParticles =
        Effect(rootT, "downGradeParticles", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 16);
    player->hitFallParticles = Effect(rootT, "hitFallParticles", {0, 0.3f, 0}, {1, 0.9f, 0.3f}, 20);
    SceneObject* fallOff = SceneObject::Create("fallOffClothes", &rootT);
    for (int s = 0; s < kItemCount; ++s)
        player->fallOffClothes.push_back(
            Effect(fallOff->transform(), SlotName(s), kGarmentAt[s], {1, 0.4f, 0.7f}, 6));

    // The pose rig the photoshoot and the twerk drive, on the animated model whose IK pass it
    // feeds; it stays off until an event starts it.
    player->anim->ikPass = true;
    BuildPoseRig(*model, *player->anim);

    // "You win" and "You lose" after an event, on a screen canvas of their own that rides with
    // the player (a canvas draws over the screen wherever its object sits).
    SceneObject* captions = SceneObject::Create("eventCaptions", &rootT);
    auto* captionCanvas = captions->AddComponent<Canvas>();
    captionCanvas->sortingOrder = 5;
    captionCanvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    Caption(*captions, "youWinTextEvent", {1, 0.82f, 0.25f});
    Caption(*captions, "youLoseTextEvent", {0.55f, 0.6f, 0.75f});

    // Three waypoints straight ahead until the runway's builder places them past its finish line.
    SetTargetLocations(*player, {{0, 0, 10}, {0, 0, 12}, {0, 0, 14}});
    engine.EndConstruction();
    return player;
}

PlayerPose* BuildPoseRig(SceneObject& animated, Animator& animator) {
    auto* pose = animated.AddComponent<PlayerPose>();
    pose->animator = &animator;
    SceneObject* armature = SceneObject::Create("armature", &animated.transform());
    pose->armature = armature;
    for (const RigNode& n : kRigNodes) {
        SceneObject* node = SceneObject::Create(n.name, &armature->transform());
        node->transform().SetLocalPosition(n.at);
        pose->*n.field = node;
    }
    return pose;
}

std::vector<Vector3> NeutralPosePositions() {
    std::vector<Vector3> out;
    for (const RigNode& n : kRigNodes) out.push_back(n.at);
    return out;
}

PlayerEventPieces FindPlayerEventPieces(PlayerController& player) {
    PlayerEventPieces pieces;
    if (SceneObject* model = player.playerModel.get())
        pieces.pose = model->GetComponent<PlayerPose>();
    auto caption = [&](const char* name) -> PopUpText* {
        Transform* t = player.transform().Find(std::string("eventCaptions/") + name);
        return t ? t->gameObject().GetComponent<PopUpText>() : nullptr;
    };
    pieces.youWinTextEvent = caption("youWinTextEvent");
    pieces.youLoseTextEvent = caption("youLoseTextEvent");
    return pieces;
}

void SetTargetLocations(PlayerController& player, const std::vector<Vector3>& worldPositions) {
    Engine& engine = player.engine();
    SceneObject* root = WaypointRoot(engine);
    for (Transform* old : root->transform().children()) engine.Destroy(&old->gameObject());
    player.targetLocations.clear();
    for (size_t i = 0; i < worldPositions.size(); ++i) {
        SceneObject* w =
            engine.CreateObject("targetLocation" + std::to_string(i), &root->transform());
        w->transform().SetPosition(worldPositions[i]);
        player.targetLocations.push_back(w);
    }
}

std::vector<Template> WearableTemplates() {
    static const char* const kNames[kItemCount] = {"WearableWig", "WearableMakeUp", "WearableTop",
                                                   "WearableSkirt", "WearableShoes"};
    std::vector<Template> out;
    for (int s = 0; s < kItemCount; ++s) {
        out.push_back(Template{
            kNames[s], [s](SceneObject& root) {
                root.tag = "Wearable";
                auto* volume = root.AddComponent<BoxCollider>();
                volume->isTrigger = true;
                volume->center = {0, 0.75f, 0};
                volume->size = {1.2f, 1.5f, 1.2f};
                auto* w = root.AddComponent<Wearable>();
                w->currentItem = static_cast<Item>(s);
                // The garment itself, floating at chest height, the art pipeline's model of
                // it at its own proportions (content/art/models/pickups.txt).
                const PickUpLook& look = kPickUp[s];
                SceneObject* model = Shape(root.transform(), "originalModel", look.mesh,
                                           {0, 0.9f, 0}, look.size, look.color);
                // A warm rim, which the developer menu's glow switch turns off and on.
                model->AddComponent<Outline>();
                w->originalModel = model;
                // A soft pink ring of light on the floor marks a pick-up from afar, in either
                // look.
                SceneObject* glow = Shape(root.transform(), "glow", "GlowRing", {0, 0.02f, 0},
                                          {1.3f, 0.02f, 1.3f}, {1, 0.45f, 0.75f, 0.6f});
                auto* glowRenderer = glow->GetComponent<MeshRenderer>();
                glowRenderer->material.shader = "Unlit";
                glowRenderer->castShadows = false;
                // The simpler look: a lipstick, the one pick-up everyone recognises.
                SceneObject* simple = SceneObject::Create("lipstickABTest", &root.transform());
                Shape(simple->transform(), "case", "Capsule", {0, 0.8f, 0}, {0.25f, 0.4f, 0.25f},
                      {0.9f, 0.8f, 0.3f});
                Shape(simple->transform(), "stick", "Capsule", {0, 1.15f, 0}, {0.18f, 0.25f, 0.18f},
                      {0.85f, 0.05f, 0.25f});
                simple->SetActive(false);
                w->lipstickABTest = simple;
            }});
    }
    return out;
}

void BuildPlayerFinish(PlayerController& player, const std::vector<Judge*>& judges) {
    if (judges.size() > 1 && judges[1]) player.middleJudge = &judges[1]->gameObject();
    Transform& rootT = player.transform();
    SceneObject* confetti = SceneObject::Create("confetti", &rootT);
    auto* rain = confetti->AddComponent<ParticleSystem>();
    rain->loop = true;
    rain->rateOverTime = 80;
    rain->startLifetime = 2;
    rain->startSpeed = 3;
    rain->startSize = 0.08f;
    rain->startColor = {1, 0.45f, 0.75f};
    confetti->transform().SetLocalPosition({0, 4, 1});
    confetti->SetActive(false);
    player.confetti = confetti;
    player.eventConfetti = Effect(rootT, "eventConfetti", {-1, 2.5f, 1}, {1, 0.85f, 0.2f}, 40);
    player.eventConfetti2 = Effect(rootT, "eventConfetti2", {1, 2.5f, 1}, {0.4f, 0.8f, 1}, 40);
    // In his right hand when the figure has one.
    HumanoidRig* rig =
        player.playerModel ? player.playerModel->GetComponent<HumanoidRig>() : nullptr;
    SceneObject* mic =
        rig && rig->Bone(HumanBone::RightHand)
            ? AddMicrophone(*rig->Bone(HumanBone::RightHand), "microphone")
            : Shape(player.playerModel ? player.playerModel->transform() : rootT, "microphone",
                    "Cylinder", {0.3f, 1.35f, 0.2f}, {0.05f, 0.2f, 0.05f}, {0.15f, 0.15f, 0.15f});
    mic->SetActive(false);
    player.microphone = mic;
    // The pop-up captions BuildPlayer made: shown, each pops its own verdict.
    const PlayerEventPieces pieces = FindPlayerEventPieces(player);
    player.pose = pieces.pose;
    if (pieces.youWinTextEvent) {
        pieces.youWinTextEvent->youWinText = true;
        player.youWinTextEvent = &pieces.youWinTextEvent->gameObject();
    }
    if (pieces.youLoseTextEvent) {
        pieces.youLoseTextEvent->youLoseText = true;
        player.youLoseTextEvent = &pieces.youLoseTextEvent->gameObject();
    }
}

PlayerCamMirror* BuildPlayerMirror(PlayerController& player, SceneObject& mirrorPanel) {
    // A small paper doll in the top corner: one shape per slot, every outfit's garment of a slot
    // on the same spot, shown as the real one is.
    RectTransform* frame = UiKit::Box(&mirrorPanel, "playerMirror", {380, 820}, {300, 520});
    frame->gameObject().AddComponent<Image>()->color = Palette::kWhite.WithAlpha(0.35f);
    auto* mirror = frame->gameObject().AddComponent<PlayerCamMirror>();
    const Vector2 slotAt[kItemCount] = {{0, 200}, {0, 140}, {0, 40}, {0, -90}, {0, -210}};
    const Vector2 slotSize[kItemCount] = {{150, 90}, {60, 24}, {170, 150}, {150, 120}, {150, 40}};
    auto add = [&](SceneObject* real, int slot) {
        if (!real) return;
        RectTransform* r =
            UiKit::Box(&frame->gameObject(), real->name + "Mirror", slotAt[slot], slotSize[slot]);
        Color c = Palette::kWhite;
        if (auto* mesh = real->GetComponent<MeshRenderer>()) c = mesh->material.color;
        r->gameObject().AddComponent<Image>()->color = c;
        r->gameObject().SetActive(real->activeSelf());
        mirror->playerModel.push_back(real);
        mirror->mirror.push_back(&r->gameObject());
    };
    if (ClothingManager* cm = player.cm.get()) {
        for (int s = 0; s < kItemCount && s < static_cast<int>(cm->maleApparel.size()); ++s)
            add(cm->maleApparel[s].get(), s);
        for (int o = 0; o < ClothingManager::kOutfitCount; ++o) {
            const ClothingManager::Outfit& garments = *cm->OutfitAt(o);
            for (int s = 0; s < kItemCount && s < static_cast<int>(garments.size()); ++s)
                add(garments[s].get(), s);
        }
    }
    player.playerCamMirror = mirror;
    return mirror;
}
