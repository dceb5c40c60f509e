/*
 * Builds a complete runway scene in memory and steps it frame by frame, so tests can drive a real
 * PlayerController without any assets. BuildScene wires the managers, the HUD and the mirror, has
 * BuildPlayer assemble the player, and keeps pointers to all of them in the fixture. Tests then
 * step a frame, which chooses the outfit, put garments on or place tagged volumes, step again and
 * read the results. Calls to the HUD are recorded rather than shown, while sounds and haptic
 * pulses are read from the platform's and the services' own logs.
 */
#pragma once
// A small runway around the player: the managers it calls, a HUD and a mirror that record what
// they are asked, an animator whose fall state lets the player get up at its end, and the
// outfits as bare objects (five garments each, hidden; male clothes shown).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/boot/GameProcess.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/runway/ClothingManager.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerAnimEvents.h"
#include "game/runway/PlayerCamMirror.h"
#include "game/runway/PlayerController.h"
#include "game/runway/RivalController.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "services/LocalAnalytics.h"
#include "services/LocalHaptics.h"
#include "services/Services.h"
#include "tests/support/GameTest.h"

namespace runwaytest {

// Replaces two of the HUD's reactions with bookkeeping. Neither override calls the base class, so
// no meter or gem animation runs in these tests.
class RecordingHud : public IngameController {
  public:
    // One entry per call, in order: back() is the latest count shown, and the size is the number
    // of updates.
    std::vector<int> dragMeter;
    int gems = 0;
    void UpdateDragMeter(int count) override { dragMeter.push_back(count); }
    void ReceiveGemAnimation() override { ++gems; }
};

inline std::shared_ptr<AnimatorController> PlayerAnimController() {
    auto c = AnimatorController::Create("TestPlayer");
    c->AddState("Idle", 1, true);
    for (const char* s : {"MaleRun", "DragRun", "EventIdle"}) {
        c->AddState(s, 1, true);
        // Both conditions must hold, so a running style asked for during a fall cannot interrupt
        // it.
        c->AddAnyStateTransition(s).WhenTrigger(s).WhenBool("Falling", false);
    }
    // The state lasts one second and raises BalanceAfterFall at its end. PlayerAnimEvents sits on
    // the same object as the Animator to receive it.
    c->AddState("Fall", 1.f).AddEvent(1.f, "BalanceAfterFall");
    c->AddAnyStateTransition("Fall").WhenTrigger("Fall");
    // Reaching the end is not enough: Falling must also have been cleared, otherwise the animator
    // stays in Fall.
    c->AddTransition("Fall", "MaleRun").ExitTime(1).WhenBool("Falling", false);
    return c;
}

// Shortcuts into the built player, so tests need not search the scene. The pointers own nothing
// and are of use only while the scene's objects live.
struct Player {
    PlayerController* controller = nullptr;
    ClothingManager* cm = nullptr;
    Animator* anim = nullptr;
    SceneObject* model = nullptr;
    SkinnedMeshRenderer *torso = nullptr, *legs = nullptr, *muscleTorso = nullptr,
                        *muscleLegs = nullptr;
    PositionConstraint *rightShoulder = nullptr, *leftShoulder = nullptr;
    ParticleSystem *downGrade = nullptr, *gem = nullptr;
    // The garment of outfit `outfit` (0 = 1a ... 11 = 6b) in `slot`.
    SceneObject* Garment(int outfit, Item slot) const {
        // The outfit must be 0 to 11: OutfitAt gives null outside that range, and the result is
        // dereferenced unchecked.
        return (*cm->OutfitAt(outfit))[static_cast<int>(slot)].get();
    }
    SceneObject* Male(Item slot) const { return cm->maleApparel[static_cast<int>(slot)].get(); }
    // Valid only once an outfit has been chosen. Before the first frame currentApparel is empty,
    // and indexing it would read past its end.
    SceneObject* Current(Item slot) const {
        return cm->currentApparel[static_cast<int>(slot)].get();
    }
};

class RunwayTest : public GameTest {
  protected:
    RunwayTest() : GameTest("strut-runway-test") {}

    // The managers and the HUD; `character` picks the male model.
    void BuildScene(
        PlayerController::CharacterModel character = PlayerController::CharacterModel::Guy) {
        Engine& e = *engine;
        // All objects are created and wired between this call and EndConstruction, so the
        // references between managers, HUD and player are complete when construction ends.
        e.BeginConstruction();
        SceneObject* rig = e.CreateObject("CameraManager");
        auto cc = AnimatorController::Create("CameraRig");
        // Idle is the rig's only state and no transitions are added. The triggers below are there
        // to be fired and counted, and the rig never leaves Idle.
        cc->AddState("Idle", 1, true);
        for (const char* t : {"Intro", "Catwalk", "Judges", "EventIntro", "PoseEventIntro"})
            cc->AddParameter(t, AnimatorControllerParameterType::Trigger);
        camera = rig->AddComponent<Animator>(cc);
        rig->AddComponent<CameraManager>()->anim = camera;
        level = e.CreateObject("LevelManager")->AddComponent<LevelManager>();
        SceneObject* audioObj = e.CreateObject("AudioManager");
        audio = audioObj->AddComponent<AudioManager>();
        audio->audioSource = audioObj->AddComponent<AudioSource>();
        // The clip names match the field names because the contact tests compare them as text with
        // what the play log recorded.
        audio->good = AudioClip::Create("good", 0.2f);
        audio->wrong = AudioClip::Create("wrong", 0.2f);
        audio->hitByRivalHazard = AudioClip::Create("hitByRivalHazard", 0.2f);

        SceneObject* canvas = e.CreateObject("Canvas");
        hud = SceneObject::Create("ingameMenu", &canvas->transform())->AddComponent<RecordingHud>();
        mirror = SceneObject::Create("playerMirror", &canvas->transform())
                     ->AddComponent<PlayerCamMirror>();
        hud->playerMirror = mirror;
        canvas->AddComponent<UIManager>()->ingameMenu = hud;

        game = e.CreateObject("GameManager")->AddComponent<GameManager>();
        // Built last and then handed to the GameManager, still within construction.
        p = BuildPlayer(character);
        game->player = p.controller;
        e.EndConstruction();
    }

    // Assembles the player from bare objects: root with body and collider, model with animator,
    // then garments, body meshes, shoulders and effects. Each part is stored twice, in the
    // component that uses it and in the returned Player for the tests.
    Player BuildPlayer(PlayerController::CharacterModel character) {
        Engine& e = *engine;
        Player out;
        SceneObject* root = e.CreateObject("player");
        out.controller = root->AddComponent<PlayerController>();
        out.controller->currentCharacter = character;
        out.controller->rb = root->AddComponent<Rigidbody>();
        auto* capsule = root->AddComponent<CapsuleCollider>();
        // With a height of 2 and the centre at y = 1, the capsule runs from y = 0 to 2, so the
        // root's position is at his feet.
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->height = 2;
        out.model = SceneObject::Create("playerModel", &root->transform());
        out.anim = out.model->AddComponent<Animator>(PlayerAnimController());
        out.model->AddComponent<PlayerAnimEvents>();
        out.controller->anim = out.anim;
        out.controller->playerModel = out.model;
        SceneObject* look = SceneObject::Create("lookAtObject", &root->transform());
        look->transform().SetLocalPosition({0, 1, 2});
        out.controller->lookAtObject = look;

        out.cm = root->AddComponent<ClothingManager>();
        out.controller->cm = out.cm;
        for (int o = 0; o < ClothingManager::kOutfitCount; ++o) {
            ClothingManager::Outfit& outfit = *out.cm->OutfitAt(o);
            // Slots are appended in number order, so an Item's value is also its index in the
            // outfit.
            for (int s = 0; s < kItemCount; ++s) {
                SceneObject* g =
                    SceneObject::Create("outfit" + std::to_string(o) + "_" + std::to_string(s),
                                        &out.model->transform());
                // Worn means active, so all garments start hidden and the count of pieces starts
                // at 0.
                g->SetActive(false);
                outfit.push_back(g);
            }
        }
        for (int s = 0; s < kItemCount; ++s)
            out.cm->maleApparel.push_back(
                SceneObject::Create("male" + std::to_string(s), &out.model->transform()));
        for (int k = 0; k < ClothingManager::kEarringCount; ++k) {
            SceneObject* ear =
                SceneObject::Create("earring" + std::to_string(k), &out.model->transform());
            ear->SetActive(false);
            out.cm->earrings.push_back(ear);
        }
        auto mesh = [&](const char* name, bool shown) {
            SceneObject* o = SceneObject::Create(name, &out.model->transform());
            auto* r = o->AddComponent<SkinnedMeshRenderer>();
            // Eight named shapes, so indices 0 to 7 are valid on every body mesh. The measuring
            // rows reach as high as 7 on the legs.
            r->SetSharedMesh(Mesh{name, {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"}});
            o->SetActive(shown);
            return r;
        };
        // Decides which half of the body meshes starts visible: the regular pair for Guy, the
        // muscular pair for Musclehead.
        const bool muscular = character == PlayerController::CharacterModel::Musclehead;
        out.torso = mesh("regularTorso", !muscular);
        out.legs = mesh("regularLegs", !muscular);
        out.muscleTorso = mesh("muscularTorso", muscular);
        out.muscleLegs = mesh("muscularLegs", muscular);
        out.controller->regularTorso = out.torso;
        out.controller->regularLegs = out.legs;
        out.controller->muscularTorso = out.muscleTorso;
        out.controller->muscularLegs = out.muscleLegs;
        auto shoulder = [&](const char* name, float x) {
            auto* c = SceneObject::Create(name, &out.model->transform())
                          ->AddComponent<PositionConstraint>();
            // The rest position is the baseline from which the tests measure the muscular torso's
            // shoulder offset.
            c->translationAtRest = {x, 1.5f, 0};
            return c;
        };
        out.rightShoulder = shoulder("rightShoulder", 0.2f);
        out.leftShoulder = shoulder("leftShoulder", -0.2f);
        out.controller->rightShoulder = out.rightShoulder;
        out.controller->leftShoulder = out.leftShoulder;
        auto particles = [&](const char* name) {
            auto* ps =
                SceneObject::Create(name, &root->transform())->AddComponent<ParticleSystem>();
            // Nothing plays on its own, so playCount reflects just what the controller asked for.
            ps->playOnAwake = false;
            return ps;
        };
        out.downGrade = particles("downGradeParticles");
        out.gem = particles("pickUpGemParticles");
        out.controller->downGradeParticles = out.downGrade;
        out.controller->pickUpGemParticles = out.gem;
        return out;
    }

    // A trigger volume with a tag, at a point (the player's, by default: touching at once).
    SceneObject* Volume(const std::string& tag, Vector3 at) {
        SceneObject* o = engine->CreateObject(tag + "Volume");
        o->tag = tag;
        o->transform().SetLocalPosition(at);
        // One unit on each side, centred on the given point. Placed at his feet it reaches up to y
        // = 0.5, well into the capsule. The contact may destroy the object, so callers who look at
        // it later should hold it in a Ref.
        o->AddComponent<BoxCollider>()->size = {1, 1, 1};
        return o;
    }

    // At the default step, 50 frames make one second.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    // Starts the run without the intro: steering mode at once.
    void Play() {
        p.controller->doAccelerate = true;
        game->playing = true;
    }
    // Puts on the given slots of the current outfit.
    void Wear(std::initializer_list<Item> slots) {
        // Goes through the real pick-up path, feedback included, so clear the logs afterwards when
        // counting. A slot already filled gives a gem instead.
        for (Item s : slots) p.controller->PutOnWearable(s);
    }
    static void Pointer(bool held, float x, float y = 1000) { Input::FeedPointer({held, {x, y}}); }
    // A reference to the live list, not a snapshot: clearing the haptics empties it too.
    const std::vector<std::string>& Pulses() const { return Services::localHaptics()->pulses(); }

    // These stay null until BuildScene has run, so a test that skips it can use the engine but
    // none of them.
    Animator* camera = nullptr;
    LevelManager* level = nullptr;
    AudioManager* audio = nullptr;
    RecordingHud* hud = nullptr;
    PlayerCamMirror* mirror = nullptr;
    GameManager* game = nullptr;
    Player p;
};

}  // namespace runwaytest
