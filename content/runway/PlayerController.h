#pragma once
#include "game/runway/PlayerController.h"
// The runway player as authored: the character with its controller, trigger volume and animation
// controller, the twelve outfits and the male clothes on the rig, the end-of-runway waypoints,
// and the apparel pick-ups the level generator lays out.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class Animator;
class Judge;
class PlayerCamMirror;
class PlayerController;
class PlayerPose;
class PopUpText;
class SceneObject;

// Builds the player in the scene being built; returns its controller.
// The player, in the male build the scene authors (the slim Guy unless it says otherwise).
PlayerController* BuildPlayer(
    Engine& engine, PlayerController::CharacterModel build = PlayerController::CharacterModel::Guy);
// One wearable pick-up template per slot, in Item order.
std::vector<Template> WearableTemplates();
// Adds a pose rig (PlayerPose) to an animated figure's object, driving animator, with an
// "armature" child holding the ten nodes, each named as its field, at the bare figure's
// neutral places. The player's rig is built by BuildPlayer on "playerModel"; the stage uses it
// for the rival and the photoshoot's goal figure.
PlayerPose* BuildPoseRig(SceneObject& animated, Animator& animator);
// The rig nodes' local positions in pose order (head, root, left arm, left leg, right arm, right
// leg, then the elbow and knee hints): the pose objects start from these.
std::vector<Vector3> NeutralPosePositions();
// What BuildPlayer made for the events and the end-of-performance sequence: the pose rig on
// "playerModel" and the captions "eventCaptions/youWinTextEvent" and
// "eventCaptions/youLoseTextEvent" under the player. Null where missing.
struct PlayerEventPieces {
    PlayerPose* pose = nullptr;
    PopUpText* youWinTextEvent = nullptr;
    PopUpText* youLoseTextEvent = nullptr;
};
PlayerEventPieces FindPlayerEventPieces(PlayerController& player);
// Places the end-of-runway waypoints (world positions, in walking order) as the children of the
// scene's "targetLocations" object and hands them to the player; the runway's builder calls it
// with points past its finish line.
void SetTargetLocations(PlayerController& player, const std::vector<Vector3>& worldPositions);
// The player's finish and event pieces: "middleJudge" (judges[1]), the "confetti" shown at a won
// finish, the event's "eventConfetti" and "eventConfetti2", the "microphone" and the
// "youWinTextEvent" / "youLoseTextEvent" pop-ups, all hidden or idle until asked for.
void BuildPlayerFinish(PlayerController& player, const std::vector<Judge*>& judges);
// The face-cam copy of the player on the HUD's "mirror" panel: "playerMirror" with a shape for
// every garment and body part of the player (same order), and its "pickUpParticles".
PlayerCamMirror* BuildPlayerMirror(PlayerController& player, SceneObject& mirrorPanel);
