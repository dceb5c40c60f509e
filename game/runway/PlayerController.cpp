/*
 * Runs the player through a level: Update reads the finger and turns the model, and FixedUpdate
 * moves him either by steering, or on a walk to an event spot or along the waypoints to the
 * judges. Trigger contacts choose between these through autoWalk and eventWalk, and also change
 * the outfit. The number of worn pieces then drives the running clip, the drag meter, the score
 * and the verdict. Timed routines play out events and the judging, and EndSpecialEvent hands
 * control back to steering.
 */
#include "game/runway/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/events/AudienceCheer.h"
#include "game/events/PopUpText.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CameraManager.h"
#include "game/flow/CameraRigPoses.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/ClothingManager.h"
#include "game/runway/EventNode.h"
#include "game/runway/FlyingGarment.h"
#include "game/runway/HazardDrag.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerCamMirror.h"
#include "game/runway/RivalController.h"
#include "game/runway/StepAside.h"
#include "game/runway/Wearable.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Settings.h"
#include "services/Services.h"

namespace {
// A walk counts as arrived within this distance of its target.
constexpr float kArriveDistance = 0.1f;
// The automatic walks go a quarter faster than the top running speed.
constexpr float kAutoWalkSpeedFactor = 1.25f;

// The rotation that faces along dir turned about the vertical axis only.
Quaternion YawTowards(Vector3 dir) {
    // With x as the first argument, an angle of 0 faces along +z: a dir of {1, 0, 0} gives
    // atan2(1, 0), a turn of 90 degrees.
    return Quaternion::AngleAxis(std::atan2(dir.x, dir.z) * 180.f / 3.14159265f, {0, 1, 0});
}

Vector3 MoveTowardsPoint(Vector3 from, Vector3 to, float maxDelta) {
    const Vector3 d = to - from;
    const float dist = d.Magnitude();
    // A target within reach is returned exactly, so a walk cannot overshoot and swing about it.
    // The second test keeps the division below from a distance of zero.
    if (dist <= maxDelta || dist < 1e-6f) return to;
    return from + d / dist * maxDelta;
}

// Null while there is no UI manager or no in-game menu, so callers test the result before use.
IngameController* Hud() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->ingameMenu.get() : nullptr;
}

// The colour a garment shows most: its own piece's, else that of its first shown part.
bool GarmentColor(SceneObject& garment, Color& color) {
    if (auto* r = garment.GetComponent<MeshRenderer>()) {
        color = r->color();
        return true;
    }
    for (auto* r : garment.GetComponentsInChildren<MeshRenderer>())
        if (r->isVisible()) {
            color = r->color();
            return true;
        }
    // color is left untouched here, and PutOnWearable then keeps the colour its particles already
    // had.
    return false;
}

template <class T>
SceneObject* ObjectOf(const Ref<T>& c) {
    return c ? &c->gameObject() : nullptr;
}

void Play(const Ref<ParticleSystem>& p) {
    if (p) p->Play();
}

// Takes a pointer to the member rather than the clip itself, so a caller can name a sound without
// first checking that an AudioManager exists.
void PlaySound(std::shared_ptr<AudioClip> AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::Existing()) audio->OnPlaySound(audio->*clip);
}

// One blend-shape write of the measuring table: T = regularTorso, L = regularLegs,
// M = muscularLegs.
struct ShapeWrite {
    char mesh;
    int index;
    float weight;
};
using ShapeRow = std::vector<ShapeWrite>;

// Rows for Top, Skirt and Shoes; outfit groups 1, 5 and 6 share the first.
const ShapeRow kShapeTable[4][3] = {
    {{{'T', 0, 0}, {'T', 1, 50}, {'T', 5, 0}, {'M', 1, 0}},
     {{'L', 7, 100}, {'L', 2, 30}, {'L', 3, 100}, {'L', 1, 100}, {'T', 5, 0}, {'L', 6, 100}},
     {{'L', 4, 0}, {'L', 6, 0}, {'M', 0, 100}}},
    {{{'T', 0, 0}, {'T', 1, 0}, {'T', 5, 100}, {'M', 1, 50}},
     {{'L', 7, 50}, {'L', 2, 0}, {'L', 3, 0}, {'L', 1, 0}, {'T', 5, 100}, {'L', 6, 100}},
     {{'L', 4, 0}, {'L', 6, 0}, {'M', 0, 100}}},
    {{{'T', 0, 100}, {'T', 1, 100}, {'T', 5, 0}, {'M', 1, 100}},
     {{'L', 7, 0}, {'L', 2, 0}, {'L', 3, 50}, {'L', 1, 0}, {'T', 5, 0}, {'L', 6, 100}},
     // The group's shoes really write 1 to L4, not 100: the shape is a faint one on this mesh.
     {{'L', 2, 100}, {'L', 4, 1}, {'L', 6, 0}, {'M', 0, 100}}},
    {{{'T', 0, 0}, {'T', 1, 50}, {'T', 5, 0}, {'M', 1, 0}},
     {{'L', 7, 100}, {'L', 2, 0}, {'L', 3, 100}, {'L', 1, 100}, {'T', 5, 0}, {'L', 6, 100}},
     {{'L', 4, 0}, {'L', 6, 0}, {'M', 0, 100}}},
};
// Outfit group 1..6 -> its row of the table.
constexpr int kGroupRow[6] = {0, 1, 2, 3, 0, 0};
}  // namespace

// Clears what GetTouchInput carries from frame to frame. With wasTouch false, a finger already on
// the screen counts as a new press and gives no sudden steer.
void PlayerController::ResetProcessState() {
    touch = wasTouch = touchDown = false;
    touchPos = screenToRelative = touchPosRelative = touchPosRelativeLast = deltaTouchPosRelative =
        Vector3{};
}

// ---------------------------------------------------------------- first frame

void PlayerController::Start() {
    if (!anim && playerModel) anim = playerModel->GetComponent<Animator>();
    if (!cm) cm = gameObject().GetComponent<ClothingManager>();
    if (!cm)
        Log::Warning("PlayerController on '" + gameObject().name +
                     "': no ClothingManager; the player wears nothing");

    // With the setting on, the choice waits half a second and the level's own outfit is not chosen
    // first; OverwriteOutfit falls back to it if the index finds nothing.
    if (Settings::GetInt("OverwriteOutfit", 0) == 1)
        Invoke("OverwriteOutfit", 0.5f, [this] { OverwriteOutfit(); });
    else
        ChooseOutfitByLevel();

    if (IngameController* hud = Hud())
        if (hud->playerMirror) playerCamMirror = hud->playerMirror.get();
    RecordShoulderRests();
    CheckForMuscularTorso();
}

// Level 0 has a fixed outfit and so has a final level; the other levels draw one at random. A
// missing LevelManager counts as not final.
void PlayerController::ChooseOutfitByLevel() {
    if (!cm) return;
    if (GameData::level != 0) {
        LevelManager* level = LevelManager::Existing();
        if (level && level->finalLevel) {
            cm->currentApparel = cm->apparel5b;
        } else {
            cm->PickRandomOutfit();
            SetMeasuredBlendShapes();
        }
    } else {
        cm->currentApparel = cm->apparel1a;
    }
}

void PlayerController::OverwriteOutfit() {
    const int index = Settings::GetInt("OutfitUA", 0);
    // Null stands both for a missing ClothingManager and for an index without an outfit, so the
    // branch below tests cm again before using it.
    ClothingManager::Outfit* outfit = cm ? cm->OutfitAt(index) : nullptr;
    if (outfit) {
        cm->currentApparel = *outfit;
    } else {
        Log::Info("Cannot find outfit!");
        // Nothing was chosen at the start while the overwrite was pending: without this the
        // run would have no outfit at all and every pick-up would dress nothing.
        if (cm && cm->currentApparel.empty()) ChooseOutfitByLevel();
    }
    SetMeasuredBlendShapes();
}

// ---------------------------------------------------------------- every frame

void PlayerController::Update() {
    GetTouchInput();
    if (rotateTowardsDirection && playerModel) {
        Transform& model = playerModel->transform();
        // The height difference is dropped so the model turns without leaning. A direction of
        // almost no length has no heading, so the model then keeps its rotation. The Slerp covers
        // a share of the remaining turn: a damping of 5 over a 0.02 s frame closes a tenth of it.
        Vector3 dir = targetLookAtPosition - model.position();
        dir.y = 0;
        if (dir.SqrMagnitude() > 1e-12f)
            model.SetRotation(Quaternion::Slerp(model.rotation(), YawTowards(dir),
                                                Time::deltaTime() * lookAtDamping));
    }
}

// The animator's bool is the one record of a fall: the contact with a rival sets it, and
// PlayerAnimEvents::BalanceAfterFall clears it. Without an animator he never counts as falling.
bool PlayerController::Falling() const {
    return anim && anim->GetBool("Falling");
}

void PlayerController::GetTouchInput() {
    if (Falling()) {
        // Must be zeroed, not just left alone: DoPlayerMovement adds this delta to targetX in its
        // steps and would go on steering with the last frame's value.
        deltaTouchPosRelative = Vector3{};
        return;
    }
    const int height = Screen::height();
    // A screen without height (a window being minimised) gives no steering rather than an
    // infinite one.
    const float perHeight = height > 0 ? 1.f / static_cast<float>(height) : 0.f;
    // Both axes are divided by the height, so a swipe weighs the same at different resolutions:
    // 192 pixels on a screen 1920 high, or 108 on one 1080 high, both give 0.1.
    screenToRelative = Vector3{perHeight, perHeight, 1};
    touchPos = touchPosRelative = deltaTouchPosRelative = Vector3{};
    touch = Input::GetMouseButton(0);
    touchDown = touch && !wasTouch;
    if (touch) {
        const Vector2 p = Input::mousePosition();
        touchPos = Vector3{p.x, p.y, 0};
        touchPosRelative = Vector3::Scale(touchPos, screenToRelative);
        // The first frame of a press has no earlier point to compare with. Measured from the zero
        // stored while nothing was touched, a finger landing at x 540 on a screen 1080 high would
        // steer by 0.5 at once.
        deltaTouchPosRelative = touchDown ? Vector3{} : touchPosRelative - touchPosRelativeLast;
    }
    touchPosRelativeLast = touchPosRelative;
    wasTouch = touch;
}

// ---------------------------------------------------------------- physics steps

void PlayerController::FixedUpdate() {
    // The one gate for all his movement, walks included: Finish stops him by turning playing off,
    // and opening the cheats holds him where he is.
    GameManager* game = GameManager::Existing();
    if (game && game->playing && !game->cheatsOpened) DoPlayerMovement();
}

void PlayerController::FaceStraightAhead() {
    if (playerModel) playerModel->transform().SetRotation(Quaternion::Identity());
}

// One physics step of an automatic walk. With a maxSpeedZ of 8 and a step of 0.02 s he covers 8 *
// 1.25 * 0.02 = 0.2. The last step lands on the target itself, so the arrival test passes on the
// next one whatever the speed.
void PlayerController::MoveTowards(Vector3 target, float h) {
    transform().SetPosition(
        MoveTowardsPoint(transform().position(), target, maxSpeedZ * kAutoWalkSpeedFactor * h));
}

// The flags pick one of three modes: autoWalk with eventWalk goes to the event spot, autoWalk
// alone follows the waypoints to the judges, and neither leaves him to the finger. The event test
// must come first, since autoWalk is set in both walks.
void PlayerController::DoPlayerMovement() {
    const float h = Time::fixedDeltaTime();
    if (autoWalk && eventWalk) {
        if (!rotateTowardsDirection) FaceStraightAhead();
        if (Vector3::Distance(transform().position(), eventTarget) < kArriveDistance &&
            !eventActive) {
            if (anim) anim->SetTrigger("EventIdle");
            // He stands within reach of the spot for many steps, so this latch lets the idle pose
            // and the buttons start once per event. EndSpecialEvent clears it for the next one.
            eventActive = true;
            if (LevelManager* level = LevelManager::Existing())
                StartCoroutine(level->SetEventButtons(true));
        }
        MoveTowards(eventTarget, h);
        return;
    }
    if (autoWalk) {
        FaceStraightAhead();
        // A waypoint whose object went is no place to walk to.
        std::erase_if(targetLocations,
                      [](const Ref<SceneObject>& w) { return !w || w->isDestroyPending(); });
        if (targetLocations.empty()) {
            // No way laid to the judges: judge here rather than walk nowhere for ever.
            Log::Warning(
                "PlayerController: no waypoints after the finish line; the judging starts here");
            if (CameraManager* camera = CameraManager::Existing()) camera->SetJudgesTransition();
            // Cleared before Finish starts, so that the next step does not come back here and
            // begin a second judging.
            autoWalk = false;
            StartCoroutine(Finish());
            return;
        }
        if (Vector3::Distance(transform().position(),
                              targetLocations.front()->transform().position()) < kArriveDistance) {
            // The last waypoint stays in the list instead of being erased, because front() is
            // still read below in this same step.
            if (targetLocations.size() < 2) {
                if (CameraManager* camera = CameraManager::Existing())
                    camera->SetJudgesTransition();
                autoWalk = false;
                StartCoroutine(Finish());
            } else {
                // The next waypoint becomes the front, and he already heads for it in this step,
                // so he does not pause at the one he reached.
                targetLocations.erase(targetLocations.begin());
            }
        }
        MoveTowards(targetLocations.front()->transform().position(), h);
        return;
    }

    const Vector3 p = transform().position();
    // targetX is where the finger wants him, not where he is. It is kept inside the runway on its
    // own: otherwise a long swipe would pile up beyond the edge and have to be undone before he
    // turned back.
    if (isActive && canInput)
        targetX = std::clamp(targetX + deltaTouchPosRelative.x * inputScalar, -maxPosX, maxPosX);
    // Closes part of the gap each step, so he glides across. With movementFactorX 10 and a step of
    // 0.02 s, going from x 0 to a targetX of 1 gives 0.2, then 0.36. The clamp also holds when a
    // large factor would carry him past the target.
    const float newX = std::clamp(p.x + (targetX - p.x) * movementFactorX * h, -maxPosX, maxPosX);
    // There is no separate brake: when he is inactive, not accelerating or falling, he slows at
    // the rate he speeds up. The clamp below stops this at zero, so he never runs backwards.
    if (isActive && doAccelerate && !Falling())
        speedZ += accelerationZ * h;
    else
        speedZ -= accelerationZ * h;
    speedZ = std::clamp(speedZ, 0.f, maxSpeedZ);
    const float newZ = p.z + speedZ * h;
    transform().SetPosition({newX, p.y, newZ});
    if (lookAtObject) {
        Transform& look = lookAtObject->transform();
        // The point he faces lies 2 ahead at targetX rather than at his own x, so he turns into a
        // swerve before he has made it. With the model at x 0 and a targetX of 1 that is atan2(1,
        // 2), about 27 degrees.
        look.SetPosition({std::clamp(targetX, -maxPosX, maxPosX), look.position().y, newZ + 2});
        if (playerModel) {
            Transform& model = playerModel->transform();
            Vector3 dir = look.position() - model.position();
            dir.y = 0;
            if (dir.SqrMagnitude() > 1e-12f) model.SetRotation(YawTowards(dir));
        }
    }
}

// Counts the outfit afresh, so it has to be called after a garment is shown or hidden. Two pieces
// still give MaleRun; the third changes it to DragRun.
void PlayerController::DoRunningAnimation() {
    if (anim) anim->SetTrigger(CountFemalePieces() < 3 ? "MaleRun" : "DragRun");
}

namespace {
// The performance's "You win" or "You lose": the caption's flag picks its words, and hiding the
// caption clears the flag, so each showing sets it again (else a second showing would pick
// among the caption's feedback words, of which it has none).
void PopCaption(const Ref<SceneObject>& caption, bool PopUpText::*flag) {
    if (!caption) return;
    if (PopUpText* pop = caption->GetComponent<PopUpText>()) pop->*flag = true;
    caption->SetActive(true);
}

// The lose screen, opened on one of its two offers (the bribe after the judges, the revive after
// an event).
void OpenLoseMenu(Ref<SceneObject> LoseController::*offer, const char* what) {
    UIManager* ui = UIManager::Instance.get();
    if (LoseController* lose = ui ? ui->loseMenu.get() : nullptr) {
        // The reset goes first, so that nothing it does can undo the offer turned on after it.
        lose->ResetUI();
        SetShown(lose->*offer, true);
        lose->Show();
    } else {
        Log::Warning(std::string("PlayerController: no lose menu to offer the ") + what + " on");
    }
}

void StopParticles(const Ref<ParticleSystem>& p) {
    if (p) p->Stop();
}

void PlayBackground() {
    if (AudioManager* audio = AudioManager::Existing())
        audio->OnPlayBackground(audio->backgroundRunner);
}

// The first level cannot be lost at the judges.
bool LostAtJudges(int femalePieces) {
    // One piece or none loses and two win, so a player with 1 piece loses on level 3 but not on
    // level 0.
    return femalePieces <= 1 && GameData::level != 0;
}
}  // namespace

// The judging: he poses, the judges score after 1 second and cheer after 2.5, and then the outfit
// decides between the win screen and the bribe. Clearing playing first stops FixedUpdate from
// moving him, while Update still turns him to the middle judge.
Routine PlayerController::Finish() {
    GameManager* game = GameManager::Existing();
    if (game) game->playing = false;
    if (middleJudge) targetLookAtPosition = middleJudge->transform().position();
    rotateTowardsDirection = true;
    if (anim) anim->SetTrigger("Pose");
    LevelManager* level = LevelManager::Existing();
    if (level) {
        SetShown(level->faceCamView, false);
        SetShown(level->faceCamFrame, false);
    }
    if (IngameController* hud = Hud()) hud->SetDragMeter(false);
    co_await WaitForSeconds{1.f};
    // Looked up again after each wait rather than kept, since a manager may have gone with its
    // scene in the meantime.
    if ((level = LevelManager::Existing())) level->SetJudgesScoringAnimation();
    co_await WaitForSeconds{1.5f};
    if ((level = LevelManager::Existing())) level->SetJudgesCheeringAnimation(GetPlayerScore());
    if ((game = GameManager::Existing())) game->gameOver = true;
    if (LostAtJudges(CountFemalePieces())) {
        // Not reported yet: the loss is the level's result once the bribe is declined or let run
        // out (the lose screen reports it then), or, bought, when the win screen opens.
        OpenLoseMenu(&LoseController::bribeText, "bribe");
    } else {
        // Shown here, hence the false passed to ForceFinish.
        SetShown(confetti, true);
        ForceFinish(false);
    }
}

void PlayerController::ForceFinish(bool showConfetti) {
    if (showConfetti) SetShown(confetti, true);
    // The verdict and its report name the level just played: showing the win screen advances
    // the saved level, so they come first.
    SetFinishAnimation();
    UIManager* ui = UIManager::Instance.get();
    if (WinBonusController* win = ui ? ui->winMenu.get() : nullptr) {
        win->ResetUI();
        win->Show();
    }
}

// Judges by the pieces worn, not by how the win screen came to open: on any level but 0, opening
// it with one piece still reports a failed level and makes him cry. LostAtJudges is the same test
// that Finish uses, so the two cannot disagree over the same outfit.
void PlayerController::SetFinishAnimation() {
    const bool failed = LostAtJudges(CountFemalePieces());
    if (LevelManager* level = LevelManager::Existing()) level->ReportFinishOutcome(failed);
    if (anim) anim->SetTrigger(failed ? "Cry" : "Dance");
}

void PlayerController::Perform(bool correct) {
    if (CameraManager* camera = CameraManager::Existing()) camera->SetEventPerformanceTransition();
    // Without a node the event counts as dancing, which is also the last branch below, so some
    // clip is triggered for either result.
    const SpecialEvent type = eventNode ? eventNode->specialEventType : SpecialEvent::Dancing;
    if (anim) {
        if (type == SpecialEvent::Singing)
            anim->SetTrigger(correct ? "EventSingGood" : "EventSingBad");
        else if (type == SpecialEvent::Photoshoot)
            anim->SetTrigger(correct ? "EventPoseGood" : "EventPoseBad");
        else
            anim->SetTrigger(correct ? "EventDanceGood" : "EventDanceBad");
    }
    if (IngameController* hud = Hud()) hud->SetEventText(false);
    if (LevelManager* level = LevelManager::Existing())
        StartCoroutine(level->SetEventButtons(false));
    StartCoroutine(PerformEnding(correct));
}

Routine PlayerController::PerformEnding(bool correct) {
    if (correct) {
        co_await WaitForSeconds{0.7f};
        Play(eventConfetti2);
        co_await WaitForSeconds{0.2f};
        Play(eventConfetti);
        co_await WaitForSeconds{0.6f};
        PopCaption(youWinTextEvent, &PopUpText::youWinText);
        PlaySound(&AudioManager::winEvent);
        co_await WaitForSeconds{2.5f};
        if (CameraManager* camera = CameraManager::Existing()) camera->SetIntroTransition();
        co_await WaitForSeconds{1.f};
        PlayBackground();
        StopParticles(eventConfetti);
        StopParticles(eventConfetti2);
        SetShown(microphone, false);
        EndSpecialEvent();
        co_return;
    }
    // The losing path does not call EndSpecialEvent, so the event's walking flags stay set while
    // the lose screen is open and he does not go back to steering.
    co_await WaitForSeconds{2.5f};
    if (anim) anim->SetTrigger("EventEndBad");
    PopCaption(youLoseTextEvent, &PopUpText::youLoseText);
    AudioManager::PlayLayered(&AudioManager::gasp);
    if (GameManager* game = GameManager::Existing()) game->playing = false;
    co_await WaitForSeconds{1.f};
    SetShown(microphone, false);
    if (GameManager* game = GameManager::Existing()) game->gameOver = true;
    OpenLoseMenu(&LoseController::reviveText, "revive");
}

// Ends an event as the winning path of PerformEnding does, but in 1.2 seconds and without the
// caption or the win sound. It takes no result and does not change the game's playing or gameOver.
Routine PlayerController::ForceEnding() {
    if (CameraManager* camera = CameraManager::Existing()) camera->SetIntroTransition();
    Play(eventConfetti2);
    co_await WaitForSeconds{0.2f};
    Play(eventConfetti);
    co_await WaitForSeconds{1.f};
    PlayBackground();
    StopParticles(eventConfetti);
    StopParticles(eventConfetti2);
    SetShown(microphone, false);
    EndSpecialEvent();
}

// The way back from an event to the run, shared by a won performance and ForceEnding. The event
// walk changes neither speedZ nor targetX, so he sets off at the speed he came with and drifts
// back to the x he was last steered to.
void PlayerController::EndSpecialEvent() {
    LevelManager* level = LevelManager::Existing();
    if (level) {
        SetShown(level->faceCamView, true);
        SetShown(level->faceCamFrame, true);
    }
    if (IngameController* hud = Hud()) {
        hud->SetDragMeter(true);
        hud->SetGemCounter(true);
    }
    DoRunningAnimation();
    // Must go off before the model is set straight below, or Update would keep turning him to the
    // old look-at point.
    rotateTowardsDirection = false;
    // Both walking flags have to fall for DoPlayerMovement to reach the steering again. With
    // autoWalk left on alone, he would set off for the judges from the middle of the runway.
    eventWalk = false;
    eventActive = false;
    autoWalk = false;
    if (playerModel) playerModel->transform().SetRotation(Quaternion::Identity());
    if (level) level->doingEvent = false;
}

// Sets no trigger while the wanted state is already playing, so repeated calls do not queue the
// clip to start over.
void PlayerController::DoSingingAnimation(bool good) {
    if (!anim) return;
    const std::string name = good ? "EventSingGood" : "EventSingBad";
    if (!anim->IsInState(name)) anim->SetTrigger(name);
}

// ---------------------------------------------------------------- contacts

void PlayerController::OnTriggerEnter(Collider& other) {
    // The tag alone chooses the branch, and a volume with none of these tags does nothing.
    SceneObject& obj = other.gameObject();
    if (obj.CompareTag("Wearable")) {
        PlaySound(&AudioManager::good);
        Services::haptics().Pop();
        // The onlookers beside him cheer the new piece.
        AudienceCheer::CheerAround(engine(), transform().position(), AudienceCheer::kNearby);
        // The volume may sit on a part of the pick-up, so the component is looked for upwards
        // through the parents. If none is found the contact still sounds, pops and removes the
        // object, but dresses nothing.
        Wearable* wearable = obj.GetComponentInParent<Wearable>();
        // Over the board's "good", the slot's own sound.
        if (AudioManager* audio = wearable ? AudioManager::Existing() : nullptr)
            if (const auto* clip = audio->PickUpClip(wearable->currentItem))
                audio->OnPlayLayered(*clip);
        if (wearable)
            PutOnWearable(wearable->currentItem);
        else
            Log::Warning("PlayerController: pick-up '" + obj.name +
                         "' is tagged Wearable but has no Wearable");
        // Must come before Destroy, as the effect is made from the pick-up itself.
        PopPickUp(wearable ? wearable->gameObject() : obj);
        Express("Delighted");
        // The whole pick-up goes, not only the part of it that holds the volume.
        engine().Destroy(wearable ? &wearable->gameObject() : &obj);
    } else if (obj.CompareTag("Hazard")) {
        PlaySound(&AudioManager::wrong);
        AudioManager::PlayLayered(&AudioManager::spill);
        Services::haptics().Peek();
        // With nothing worn this plays only the downgrade effect, so a hazard can be hit at zero
        // pieces.
        RemoveRandomWearable();
        Express("Startled");
        engine().Destroy(&obj);
    } else if (obj.CompareTag("Gem")) {
        PlaySound(&AudioManager::good);
        AudioManager::PlayLayered(&AudioManager::gem);
        Services::haptics().Peek();
        CollectGem();
        engine().Destroy(&obj);
    } else if (obj.CompareTag("RivalHazard")) {
        PlaySound(&AudioManager::hitByRivalHazard);
        // Her bump, and the crowd gasping at his fall.
        AudioManager::PlayLayered(&AudioManager::rivalBump);
        AudioManager::PlayLayered(&AudioManager::gasp);
        Services::haptics().Peek();
        // He stops dead and, while Falling is set, DoPlayerMovement only brakes, so the speed
        // stays at zero until the fall clip's event lets him up. The rival is not destroyed,
        // unlike the other things he runs into.
        speedZ = 0;
        if (anim) {
            anim->SetTrigger("Fall");
            anim->SetBool("Falling", true);
        }
        Play(hitFallParticles);
        RemoveRandomWearable();
        ShowBump(obj);
        Express("Startled");
    } else if (obj.CompareTag("Finish")) {
        if (CameraManager* camera = CameraManager::Existing()) camera->SetCatwalkTransition();
        if (LevelManager* level = LevelManager::Existing())
            level->SetJudgeScores(CountFemalePieces() * scorePerClothingPiece);
        // With eventWalk off this starts the walk along targetLocations, at whose end Finish
        // begins. The judges have their scores by then, from the pieces worn as he crossed the
        // line.
        autoWalk = true;
        // The walk sets his position directly, so freezing the body only keeps physics from
        // pushing or turning him on the way.
        if (rb) rb->constraints = Rigidbody::FreezeAll;
    } else if (obj.CompareTag("Event")) {
        EventNode* node = obj.GetComponent<EventNode>();
        if (!node) {
            Log::Warning("PlayerController: event volume '" + obj.name +
                         "' has no EventNode; walking on");
            return;
        }
        eventNode = node;
        // Follows the node, so an event without a rival clears the one left from an earlier event.
        if (GameManager* game = GameManager::Existing()) game->rival = node->rival.get();
        if (CameraManager* camera = CameraManager::Existing()) {
            if (node->specialEventType == SpecialEvent::Photoshoot)
                camera->SetPoseEventIntroTransition();
            else
                camera->SetEventIntroTransition();
        }
        // The two flags go together: eventWalk without autoWalk would leave him steering past the
        // spot.
        eventWalk = true;
        autoWalk = true;
        if (node->eventTarget) {
            // The position is copied once, so moving the target object later does not change where
            // he walks.
            eventTarget = node->eventTarget->transform().position();
        } else {
            Log::Warning("PlayerController: event spot '" + obj.name +
                         "' has no eventTarget; stopping at the spot");
            eventTarget = obj.transform().position();
        }
    }
}

// ---------------------------------------------------------------- outfit

void PlayerController::PutOnWearable(Item wearable) {
    // The item's number is its slot in the outfit and in maleApparel alike. Each pick-up ends in
    // one of two ways: a garment is put on, or, where the slot is empty, out of range or already
    // worn, it counts as a gem.
    const int slot = static_cast<int>(wearable);
    ClothingManager::Outfit* outfit = cm ? &cm->currentApparel : nullptr;
    if (!outfit || slot < 0 || slot >= static_cast<int>(outfit->size()) || !(*outfit)[slot]) {
        // Nothing to put on for this slot: the pick-up is still worth a gem, not lost.
        Log::Warning("PlayerController: the outfit has no garment for slot " +
                     std::to_string(slot) + "; the pick-up counts as a gem");
        CollectGem();
        return;
    }
    if (ClothingManager::IsWorn(*outfit, slot)) {
        CollectGem();
        return;
    }
    // The flash comes in the colour of what he puts on.
    if (pickUpParticles) {
        Color c;
        if (GarmentColor(*(*outfit)[slot], c)) pickUpParticles->startColor = c.WithAlpha(1);
    }
    Play(pickUpParticles);
    (*outfit)[slot]->SetActive(true);
    if (currentCharacter == CharacterModel::Guy || wearable == Item::MakeUp)
        if (slot < static_cast<int>(cm->maleApparel.size()))
            SetShown(cm->maleApparel[slot].get(), false);
    cm->SwitchAccessories();
    // The order matters: SwitchBody chooses which legs are shown, and SetMeasuredBlendShapes then
    // reads whether the muscular ones are.
    SwitchBody(slot, true);
    SetMeasuredBlendShapes();
    DoRunningAnimation();
    if (IngameController* hud = Hud()) hud->UpdateDragMeter(CountFemalePieces());
    if (playerCamMirror) {
        // Comes after the garments and the body have been switched, since the mirror copies what
        // is shown at this moment.
        playerCamMirror->UpdateMirror();
        if (playerCamMirror) playerCamMirror->PlayPickUpParticles();
    }
}

void PlayerController::RemoveRandomWearable() {
    // A count above zero also proves that cm is set, which the next line relies on, and that some
    // slot is worn, without which the draw below would never end.
    if (CountFemalePieces() == 0) {
        Play(downGradeParticles);
        return;
    }
    ClothingManager::Outfit& outfit = cm->currentApparel;
    int slot = 0;
    do {
        // Draws again until it hits a worn slot. With slots 1 and 4 worn, other numbers are thrown
        // away, so neither piece is favoured for its place in the list.
        slot = Random::Range(0, static_cast<int>(outfit.size()));
    } while (!ClothingManager::IsWorn(outfit, slot));
    outfit[slot]->SetActive(false);
    ThrowOff(*outfit[slot]);
    // The reverse of PutOnWearable under the same condition, so the man's own garment comes back
    // exactly where it had been hidden.
    if (currentCharacter == CharacterModel::Guy || slot == static_cast<int>(Item::MakeUp))
        if (slot < static_cast<int>(cm->maleApparel.size()))
            SetShown(cm->maleApparel[slot].get(), true);
    // The list may be shorter than the outfit; a slot beyond its end simply has no effect of its
    // own.
    if (slot < static_cast<int>(fallOffClothes.size())) Play(fallOffClothes[slot]);
    cm->SwitchAccessories();
    SwitchBody(slot, false);
    SetMeasuredBlendShapes();
    Play(downGradeParticles);
    DoRunningAnimation();
    if (playerCamMirror) playerCamMirror->UpdateMirror();
    if (IngameController* hud = Hud()) hud->UpdateDragMeter(CountFemalePieces());
}

void PlayerController::ThrowOff(SceneObject& garment) {
    // Up and out to one side with a tumble; where he runs on it falls behind him, towards the
    // camera, and where a rival stopped him it lands beside him.
    const float side = (thrownOff_++ % 2) ? -1.f : 1.f;
    // An even count before the throw gives side 1 and an odd one -1, so the pieces leave by turns
    // to +2.4 and -2.4. Two of the three spins flip with the side, which makes the tumbles mirror
    // each other.
    FlyingGarment::Throw(garment, {2.4f * side, 4.5f, -0.8f}, {300, 180 * side, -420 * side});
}

void PlayerController::PopPickUp(SceneObject& pickUp) {
    // The pick-up swells and fades where he took it, as it goes.
    FlyingGarment* pop = FlyingGarment::Throw(pickUp, {0, 0.8f, 0}, {0, 200, 0});
    // Changed on this one flight after Throw has returned; garments thrown off by ThrowOff keep
    // the values Throw gives them.
    pop->gravity = 0;
    pop->lifetime = 0.3f;
    pop->endScale = 1.8f;
    pop->fadeFrom = 0.15f;
}

void PlayerController::Express(const char* moment) {
    // Heard by whatever draws his face (nothing, where nothing does).
    if (SceneObject* model = playerModel.get()) model->SendMessage(moment);
}

void PlayerController::ShowBump(SceneObject& rival) {
    if (auto* rig = engine().FindObjectOfType<CameraRigPoses>()) rig->Shake(0.35f, 0.45f);
    // The walker's figure steps past him on the side away from him (the other side where that
    // would take her off the runway), instead of walking through him.
    HazardDrag* walker = rival.GetComponentInParent<HazardDrag>();
    if (!walker || !walker->anim) return;
    const float x = walker->transform().position().x;
    // At the same x she goes to the positive side. With her at 1.5 and him at 1 she would end at
    // 2.4, which fits. From 2 she would reach 2.9, past kEdge, so the side flips and she ends at
    // 1.1.
    float side = x >= transform().position().x ? 1.f : -1.f;
    constexpr float kStep = 0.9f, kEdge = 2.6f;
    if (std::fabs(x + side * kStep) > kEdge) side = -side;
    StepAside::Begin(walker->anim->gameObject(), {side * kStep, 0, 0}, 0.3f);
}

// Serves both real gems and pick-ups that cannot be worn. It starts the effects and keeps no count
// itself.
void PlayerController::CollectGem() {
    Play(pickUpGemParticles);
    if (IngameController* hud = Hud()) hud->ReceiveGemAnimation();
}

// The number that the score, the verdict, the running clip and the drag meter all rest on. It is
// counted from the outfit each time, so no stored total can fall out of step. Without a
// ClothingManager it is 0, which loses on any level but 0.
int PlayerController::CountFemalePieces() const {
    if (!cm) return 0;
    int worn = 0;
    for (int slot = 0; slot < kItemCount; ++slot)
        if (ClothingManager::IsWorn(cm->currentApparel, slot)) ++worn;
    return worn;
}

int PlayerController::GetPlayerScore() const {
    return CountFemalePieces() * scorePerClothingPiece;
}

// Only the Musclehead has two bodies to swap: a skirt changes the legs and a top the torso,
// muscular when it is off and regular when it is on. The shoulders are fitted last, as the torso
// shown may have just changed.
void PlayerController::SwitchBody(int apparelIndex, bool puttingOnDrag) {
    if (currentCharacter != CharacterModel::Musclehead) return;
    if (apparelIndex == static_cast<int>(Item::Skirt)) {
        SetShown(ObjectOf(muscularLegs), !puttingOnDrag);
        SetShown(ObjectOf(regularLegs), puttingOnDrag);
    } else if (apparelIndex == static_cast<int>(Item::Top)) {
        SetShown(ObjectOf(muscularTorso), !puttingOnDrag);
        SetShown(ObjectOf(regularTorso), puttingOnDrag);
    }
    CheckForMuscularTorso();
}

void PlayerController::CheckForMuscularTorso() {
    // A torso hidden through its parent counts as not muscular, as does a missing one.
    const bool muscular = muscularTorso && muscularTorso->gameObject().activeInHierarchy();
    FitShoulders(muscular);
}

// Fits the body meshes to the garments worn. Later writes win, and slots go in the order Top,
// Skirt, Shoes: in the third row the skirt sets L2 to 0 and the shoes then raise it to 100, so
// with both worn it ends at 100.
void PlayerController::SetMeasuredBlendShapes() {
    if (!cm) return;
    auto write = [this](const ShapeWrite& w) {
        SkinnedMeshRenderer* mesh = w.mesh == 'T'   ? regularTorso.get()
                                    : w.mesh == 'L' ? regularLegs.get()
                                                    : muscularLegs.get();
        if (mesh) mesh->SetBlendShapeWeight(w.index, w.weight);
    };
    for (int group = 0; group < 6; ++group) {
        // Each group is a pair of outfits sharing one row: group 2 covers outfits 4 and 5. The
        // results are used without a test, so OutfitAt must return an outfit for every index from
        // 0 to 11.
        const ClothingManager::Outfit& a = *cm->OutfitAt(2 * group);
        const ClothingManager::Outfit& b = *cm->OutfitAt(2 * group + 1);
        for (int slot = static_cast<int>(Item::Top); slot <= static_cast<int>(Item::Shoes); ++slot)
            if (ClothingManager::IsWorn(a, slot) || ClothingManager::IsWorn(b, slot))
                for (const ShapeWrite& w :
                     kShapeTable[kGroupRow[group]][slot - static_cast<int>(Item::Top)])
                    write(w);
    }
    // The table writes only for worn slots, so taking a piece off resets nothing by itself. From
    // here on the two muscular-leg shapes are brought back to 0 where their garments no longer
    // call for them.
    if (currentCharacter != CharacterModel::Musclehead || !muscularLegs) return;
    SkinnedMeshRenderer& legs = *muscularLegs;
    if (!legs.gameObject().activeInHierarchy()) {
        legs.SetBlendShapeWeight(0, 0);
        legs.SetBlendShapeWeight(1, 0);
    } else if (!ClothingManager::IsWorn(cm->currentApparel, static_cast<int>(Item::Shoes))) {
        // Shape 0 is raised to 100 by the shoes in every row, so it goes back once no shoes are
        // worn. Shape 1 belongs to the tops and is kept here only for those of apparel3a and
        // apparel3b.
        legs.SetBlendShapeWeight(0, 0);
        const int top = static_cast<int>(Item::Top);
        if (!ClothingManager::IsWorn(cm->apparel3a, top) &&
            !ClothingManager::IsWorn(cm->apparel3b, top))
            legs.SetBlendShapeWeight(1, 0);
    }
}
