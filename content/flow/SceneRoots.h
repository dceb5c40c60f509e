#pragma once
// The parts every playable scene shares.
#include <string>

class Engine;
class SceneObject;
class GameManager;
class UIManager;

namespace SceneRoots {
// CameraManager with its rig's animator ("anim"), which knows the phase triggers.
void CameraRig(Engine& engine);
// LevelManager with its hidden face-cam view and frame.
void Level(Engine& engine);
// AudioManager with its three players ("audioSource", "audioSourceBackground",
// "audioSourceLayered") and the game's clips, and AdaptQuality, which moves the render scale with
// the frame rate.
void SoundAndQuality(Engine& engine);
// GameManager with the scene-change wipe.
// A player under `holder` that plays the clip whenever the holder is shown and stops when it
// is hidden: the home screen's music, each event's, the result screens' stings.
void Music(SceneObject& holder, const char* clip, float seconds, bool loop);
// The same player read from content/scenes/music/<clip>.json (the level scene's stings and the
// events' music), where its clip, length and looping are set.
void MusicFromFile(SceneObject& holder, const std::string& clip);

GameManager* Game(Engine& engine);
// The main canvas with its UIManager and the panels every scene may show; the caller adds its
// own. Returns the manager, on the canvas.
UIManager* Interface(bool startFromHome);
}  // namespace SceneRoots
