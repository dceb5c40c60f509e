#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Singleton.h"

class Judge;

// The level's outcome keeper: which stretch of the level is running, whether this is a final
// (bonus) level, the event being played out and its one result, the judges at the runway's end,
// and the level's analytics.
class LevelManager : public Singleton<LevelManager> {
  public:
    Ref<SceneObject> faceCamView;
    Ref<SceneObject> faceCamFrame;
    int levelUA = 0;
    // Stretch of the level: 1 at the start of a run, one more after each won event.
    int subLevel = 1;
    std::vector<Ref<Judge>> judges;
    // Set by the level generator on every fifth level.
    bool finalLevel = false;
    // A performance result has been taken and is being played out.
    bool doingEvent = false;
    Ref<SceneObject> eventDance, eventSing, eventPose, eventTwerk;
    // A spare timing-meter object the scene may hold; the level manager never shows it.
    Ref<SceneObject> eventLauncher;

    virtual void SetJudgeScores(int score);
    void SetJudgesScoringAnimation();
    void SetJudgesCheeringAnimation(int score);

    // The only way an event reports its result; each event takes one.
    void DoCorrectPerformance();
    void DoIncorrectPerformance();
    Routine DelayedPerformance(bool correct);
    // Timed routine, started on the player's component.
    virtual Routine SetEventButtons(bool enable);
    void EventDone();
    void LoadUALevel();

    // The level's outcome at the judges, logged and sent once per level. A loss there is
    // reported when it is final, not when the bribe is offered: by the lose screen when the
    // offer is declined or runs out, or, when the bribe is bought, as the win screen opens (a
    // bought win is still a failed level).
    void ReportFinishOutcome(bool failed);
    bool finishOutcomeReported = false;
    // "Failed level" is logged and sent once per level: a lost event that was revived and a
    // lost finish later are one failed level, not two.
    bool failedLevelReported = false;

    // "level_complete_L_S" with is_fail, and with progression when asked; only for the levels
    // that are reported (L <= 51 or a multiple of 10).
    static void SendLevelComplete(bool failed, bool withProgression);
    static void SendLevelStart();
    static bool LevelReported();
    // "level_L_S" for the current level and stretch.
    static std::string LevelName();

  private:
    SceneObject* EventObject(int type) const;
};
