#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class Animator;
class NoteObject;
class NoteScroller;
class ParticleSystem;
class PlayerController;
class RivalController;
class SceneObject;

// The singing event: a one-button rhythm game. A row of notes scrolls towards a fixed hit
// circle and the player taps anywhere while a note lies in it. Three taps on an empty circle or
// three notes let through lose the song; getting through the last note wins it. The verdict
// goes to the level manager once.
class EventSing : public Component {
  public:
    // Notes still in play, in spawn order.
    std::vector<Ref<NoteObject>> notes;
    int notesAmount = 10;
    Ref<NoteScroller> noteScroller;
    // "Tap" on every tap.
    Ref<Animator> singCircle;
    // "Hit" on every hit.
    Ref<Animator> hitCircleAnimator;
    Ref<SceneObject> noteParent;
    Template noteObjectTemplate;
    Ref<SceneObject> singCorrectFeedback;
    Ref<SceneObject> singIncorrectFeedback;
    Ref<SceneObject> missFeedback;
    Ref<ParticleSystem> sparkles;
    float currentY = 0;
    float startSpawnDistance = -178;
    float startSpawnDistanceHarderLevels = 50;
    float minSpawnDistance = 150;
    float maxSpawnDistance = 300;
    int missCount = 0;
    int maxMissCount = 3;
    int errorCount = 0;
    int maxErrorCount = 3;
    Ref<PlayerController> playerController;
    Ref<RivalController> rivalController;
    bool singTutorial = false;
    Ref<NoteObject> tutorialNote;
    Ref<SceneObject> tutorialHighlight;
    Ref<SceneObject> tutorialText;
    Ref<SceneObject> tutorialFinger;
    bool playing = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void EndSingingEvent(bool win);
    void MissedNote();

  private:
    void SetDifficulty(int level);
    void DelayedStart();
    void HitButton();
    void CorrectFeedback();
    void IncorrectFeedback();
    void MissFeedback();
    void SpawnNotes();
    void ShowFeedback(const Ref<SceneObject>& shown);
    void PlaySparkles();
};
