#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Singleton.h"

// The level's outcome keeper: which stretch of the level is running, whether this is a final
// (bonus) level, the event being played out, and the face-cam view shown during the run. The
// judging and the events' hand-over arrive with the finish; until then the calls the runway
// makes are counted so that tests and tools can see them.
class LevelManager : public Singleton<LevelManager> {
  public:
    Ref<SceneObject> faceCamView;
    Ref<SceneObject> faceCamFrame;
    int levelUA = 0;
    // Stretch of the level: 1 at the start of a run, one more after each won event.
    int subLevel = 1;
    // Set by the level generator on every fifth level.
    bool finalLevel = false;
    // A performance result has been taken and is being played out.
    bool doingEvent = false;
    Ref<SceneObject> eventDance, eventSing, eventPose, eventTwerk;

    virtual void SetJudgeScores(int score);
    // Timed routine, started on the player's component.
    virtual Routine SetEventButtons(bool enable);

    // What the runway asked of the parts still to come.
    std::vector<int> judgeScoresAsked;
    std::vector<bool> eventButtonsAsked;
};
