#pragma once
#include <vector>

#include "game/runway/ShoulderFitting.h"
#include "game/state/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

class Animator;
class ClothingManager;
class Collider;
class EventNode;
class ParticleSystem;
class PlayerCamMirror;
class PlayerPose;
class PositionConstraint;
class Rigidbody;
class SkinnedMeshRenderer;

// The runway player: walks forward by itself, steers sideways with a horizontal drag, walks by
// itself to an event spot and past the finish line, falls when a rival's hazard hits, and wears
// the level's outfit garment by garment as the pick-ups dress it.
class PlayerController : public Component, public ShoulderFitting {
  public:
    enum class CharacterModel { Guy = 0, Musclehead = 1 };

    // --- movement ---
    bool isActive = true;
    bool canInput = true;
    Ref<Animator> anim;
    Ref<SceneObject> playerModel;
    Ref<SceneObject> lookAtObject;
    float movementFactorX = 20;
    float inputScalar = 15;
    float maxPosX = 3.5f;
    bool doAccelerate = false;
    float maxSpeedZ = 6;
    float speedZ = 0;
    float accelerationZ = 30;
    float targetX = 0;
    bool autoWalk = false;
    std::vector<Ref<SceneObject>> targetLocations;
    bool eventWalk = false;
    bool eventActive = false;
    Vector3 eventTarget{};
    bool rotateTowardsDirection = false;
    Vector3 targetLookAtPosition{};
    float lookAtDamping = 2;
    Ref<Rigidbody> rb;

    // --- the pointer, one set for the whole class since there is one player ---
    static inline bool touch = false;
    static inline bool wasTouch = false;
    static inline bool touchDown = false;
    static inline Vector3 touchPos{};
    static inline Vector3 screenToRelative{};
    static inline Vector3 touchPosRelative{};
    static inline Vector3 touchPosRelativeLast{};
    static inline Vector3 deltaTouchPosRelative{};
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();

    // --- outfit and body ---
    CharacterModel currentCharacter = CharacterModel::Guy;
    Ref<ClothingManager> cm;
    int scorePerClothingPiece = 2;
    Ref<SkinnedMeshRenderer> regularTorso, regularLegs;
    Ref<SkinnedMeshRenderer> muscularTorso, muscularLegs;
    Ref<ParticleSystem> pickUpParticles, pickUpGemParticles, downGradeParticles, hitFallParticles;
    // One per slot, in Item order.
    std::vector<Ref<ParticleSystem>> fallOffClothes;
    Ref<PlayerCamMirror> playerCamMirror;
    // The event spot the player took or will take (set by its trigger contact).
    Ref<EventNode> eventNode;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    void GetTouchInput();
    void DoPlayerMovement();
    // Fires the running animation that fits the current outfit.
    virtual void DoRunningAnimation();

    void PutOnWearable(Item wearable);
    void RemoveRandomWearable();
    void CollectGem();
    int CountFemalePieces() const;
    int GetPlayerScore() const;
    void SwitchBody(int apparelIndex, bool puttingOnDrag);
    void SetMeasuredBlendShapes();
    void CheckForMuscularTorso();
    void OverwriteOutfit();

    // --- finish and events ---
    Ref<SceneObject> middleJudge;
    Ref<SceneObject> confetti;
    Ref<ParticleSystem> eventConfetti, eventConfetti2;
    // Shown by the singing event.
    Ref<SceneObject> microphone;
    // The pop-up texts over a won or lost event.
    Ref<SceneObject> youWinTextEvent, youLoseTextEvent;
    // The character's pose rig, driven by the photoshoot and the twerk.
    Ref<PlayerPose> pose;

    // The judges' finish, started at the last waypoint of the end-of-runway walk.
    virtual Routine Finish();
    void ForceFinish(bool showConfetti);
    void SetFinishAnimation();
    // The event's result, as the level manager hands it on.
    virtual void Perform(bool correct);
    Routine PerformEnding(bool correct);
    // The revive after a lost event.
    Routine ForceEnding();
    void EndSpecialEvent();
    void DoSingingAnimation(bool good);

  private:
    void ChooseOutfitByLevel();
    bool Falling() const;
    void MoveTowards(Vector3 target, float h);
    void FaceStraightAhead();
    // What the player sees of a contact, none of which the run reads: the lost garment thrown
    // off, the pick-up's pop, the jolt of a rival's bump.
    void ThrowOff(SceneObject& garment);
    void PopPickUp(SceneObject& pickUp);
    void ShowBump(SceneObject& rival);
    // His face at the moment: "Delighted" at a pick-up, "Startled" at a hit, sent to his model.
    void Express(const char* moment);

    int thrownOff_ = 0;  // garments thrown so far: they go to alternate sides
};
