/*
 * Runs the judges, the stage event and the level's reports to analytics. An event ends in
 * DoCorrectPerformance or DoIncorrectPerformance, which start the performance and report the
 * result; EventDone then allows the next one. ReportFinishOutcome closes the level. The flags
 * doingEvent, failedLevelReported and finishOutcomeReported keep a result from being counted
 * twice, and subLevel numbers the part of the level that the reports name.
 */
#include "game/runway/LevelManager.h"

#include <cstdint>

#include "game/events/AudienceCheer.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/runway/EventNode.h"
#include "game/runway/Judge.h"
#include "game/runway/PlayerController.h"
#include "game/runway/RivalController.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Settings.h"
#include "services/Services.h"

namespace {
IngameController* Hud() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->ingameMenu.get() : nullptr;
}

// Levels are stored from 0 and shown from 1. Widening before the addition keeps the largest int
// from overflowing.
int64_t ShownLevel() {
    return static_cast<int64_t>(GameData::level) + 1;
}
}  // namespace

std::string LevelManager::LevelName() {
    const LevelManager* lm = LevelManager::Existing();
    return "level_" + std::to_string(ShownLevel()) + "_" + std::to_string(lm ? lm->subLevel : 1);
}

// Shown levels 1 to 51 are reported, then only the tens: 52 is not, 60 is.
bool LevelManager::LevelReported() {
    const int64_t l = ShownLevel();
    return l <= 51 || l % 10 == 0;
}

// The app event goes out for any reported level, the progression event only on request. Without a
// manager the sub-level counts as 1.
void LevelManager::SendLevelComplete(bool failed, bool withProgression) {
    if (!LevelReported()) return;
    const LevelManager* lm = LevelManager::Existing();
    const std::string suffix =
        std::to_string(ShownLevel()) + "_" + std::to_string(lm ? lm->subLevel : 1);
    Services::appAnalytics().LogEvent("level_complete_" + suffix, "is_fail",
                                      static_cast<int64_t>(failed ? 1 : 0));
    if (withProgression)
        Services::gameAnalytics().NewProgressionEvent(
            failed ? ProgressionStatus::Fail : ProgressionStatus::Complete, "level_" + suffix);
}

void LevelManager::SendLevelStart() {
    if (!LevelReported()) return;
    const LevelManager* lm = LevelManager::Existing();
    const std::string suffix =
        std::to_string(ShownLevel()) + "_" + std::to_string(lm ? lm->subLevel : 1);
    Services::appAnalytics().LogEvent("level_start_" + suffix);
    Services::gameAnalytics().NewProgressionEvent(ProgressionStatus::Start, "level_" + suffix);
}

// Spreads the judges around the score: a 5 shows as 5 or 6 on each board. A 2 shows as 2 or 1, and
// 0 and 10 are shown exactly, so no board leaves the range 0 to 10 for a score within it. On the
// first level each board shows 10.
void LevelManager::SetJudgeScores(int score) {
    for (const Ref<Judge>& judge : judges) {
        if (!judge) continue;
        if (GameData::level == 0) {
            judge->OnSetScoreBoard("10");
            continue;
        }
        int b = Random::Range(0, 2);
        if (score == 0 || score == 10) b = 0;
        judge->OnSetScoreBoard(std::to_string(score == 2 ? score - b : score + b));
    }
}

void LevelManager::SetJudgesScoringAnimation() {
    for (const Ref<Judge>& judge : judges) {
        if (!judge) continue;
        judge->AnimateHoldScore();
    }
}

// A 10, or any score on the first level, gets a standing clap, and 3 to 9 a seated one. Below 3
// there is no clap, cheer or sound.
void LevelManager::SetJudgesCheeringAnimation(int score) {
    const bool standing = score == 10 || GameData::level == 0;
    if (!standing && score < 3) return;
    AudienceCheer::CheerAll(engine());
    AudioManager::PlayLayered(&AudioManager::cheer);
    for (const Ref<Judge>& judge : judges) {
        if (!judge) continue;
        if (standing)
            judge->AnimateClapStanding();
        else
            judge->AnimateClapSitting();
    }
}

// The completion must be sent before subLevel goes up, because the reports read it. On shown level
// 4 with subLevel 1, this sends the end of 4_1 and then the start of 4_2.
void LevelManager::DoCorrectPerformance() {
    if (doingEvent) return;
    StartCoroutine(DelayedPerformance(true));
    doingEvent = true;
    Log::Info("Cleared level_" + std::to_string(ShownLevel()) + "_" + std::to_string(subLevel));
    SendLevelComplete(false, true);
    subLevel += 1;
    SendLevelStart();
}

void LevelManager::DoIncorrectPerformance() {
    if (doingEvent) return;
    StartCoroutine(DelayedPerformance(false));
    doingEvent = true;
    // A further lost event still plays its performance but is not reported again. The first report
    // leaves out the progression's Fail, which ReportFinishOutcome sends if the level is lost too.
    if (failedLevelReported) return;
    failedLevelReported = true;
    Log::Info("Failed level_" + std::to_string(ShownLevel()) + "_" + std::to_string(subLevel));
    SendLevelComplete(true, false);
}

Routine LevelManager::DelayedPerformance(bool correct) {
    co_await WaitForSeconds{0.5f};
    // Looked up after the wait, as the game may have gone in that half second. Player and rival
    // get opposite results.
    GameManager* game = GameManager::Existing();
    if (!game) co_return;
    if (PlayerController* player = game->player.get()) player->Perform(correct);
    if (RivalController* rival = game->rival.get()) rival->Perform(!correct);
}

SceneObject* LevelManager::EventObject(int type) const {
    switch (type) {
        case static_cast<int>(SpecialEvent::Dancing):
            return eventDance.get();
        case static_cast<int>(SpecialEvent::Singing):
            return eventSing.get();
        case static_cast<int>(SpecialEvent::Photoshoot):
            return eventPose.get();
        case static_cast<int>(SpecialEvent::Twerking):
            return eventTwerk.get();
        default:
            return nullptr;
    }
}

// The camera view, drag meter and gem counter are hidden whatever `enable` says. The event text
// follows after half a second and the event's own object after a full second.
Routine LevelManager::SetEventButtons(bool enable) {
    SetShown(faceCamView, false);
    SetShown(faceCamFrame, false);
    if (IngameController* hud = Hud()) {
        hud->SetDragMeter(false);
        hud->SetGemCounter(false);
    }
    co_await WaitForSeconds{0.5f};
    // Fetched anew, since a pointer from before the wait might no longer be valid.
    if (IngameController* hud = Hud()) hud->SetEventText(enable);
    co_await WaitForSeconds{0.5f};
    GameManager* game = GameManager::Existing();
    PlayerController* player = game ? game->player.get() : nullptr;
    const EventNode* node = player ? player->eventNode.get() : nullptr;
    // A missing game, player or event spot all end up as -1 and so take the fallback below.
    int type = node ? static_cast<int>(node->specialEventType) : -1;
    if (type < 0 || type > 3) {
        // An unknown event would leave the model standing at the spot for good: the dance
        // always has a result, so the level still ends.
        Log::Info("No event found!");
        type = static_cast<int>(SpecialEvent::Dancing);
    }
    if (SceneObject* obj = EventObject(type)) obj->SetActive(enable);
}

// Until this is called, both performance methods return at once.
void LevelManager::EventDone() {
    doingEvent = false;
}

// Only the first call counts. A level won after a lost event is still reported as complete, with
// its progression event.
void LevelManager::ReportFinishOutcome(bool failed) {
    if (finishOutcomeReported) return;
    finishOutcomeReported = true;
    if (failed && failedLevelReported) {
        // Already reported by the lost event; the progression's Fail was not sent then.
        if (LevelReported())
            Services::gameAnalytics().NewProgressionEvent(ProgressionStatus::Fail, LevelName());
        return;
    }
    if (failed) failedLevelReported = true;
    Log::Info(std::string(failed ? "Failed" : "Cleared") + " level_" +
              std::to_string(ShownLevel()) + "_" + std::to_string(subLevel));
    SendLevelComplete(failed, true);
}

// Setting 0, also the default, loads the test scene, and 1 to 4 pick a name, so 2 loads
// QuickJudges. For any other number no scene is loaded. The upper bound must match the length of
// kNames.
void LevelManager::LoadUALevel() {
    levelUA = Settings::GetInt("LevelUA", 0);
    if (levelUA == 0) {
        engine().LoadScene("LevelTest");
        return;
    }
    Log::Info("Currently playing UA level");
    static const char* const kNames[] = {"LongLevel", "QuickJudges", "ExpertLevel",
                                         "ExpertLevelGems"};
    if (levelUA < 1 || levelUA > 4) {
        Log::Info("Level not found");
        return;
    }
    engine().LoadScene(kNames[levelUA - 1]);
}
