// The event's hand-over and its one result, the judges at the runway's end, the level's outcome
// with its analytics and log lines, the developer level loader, the face-cam mirror and the
// boards that face the camera.
#include <cmath>
#include <string>
#include <vector>

#include "game/events/PopUpText.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/EventNode.h"
#include "game/runway/Judge.h"
#include "game/runway/LookAtCamera.h"
#include "platform/core/Random.h"
#include "platform/graphics/Camera.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "tests/game/runway/PlayerFixture.h"
#include "tests/support/LogSearch.h"

using namespace runwaytest;

namespace {

// Pairs a judge with the animator BuildLevel gives him, so a test can read his board and his
// trigger counts without looking the component up.
struct TestJudge {
    Judge* judge = nullptr;
    Animator* anim = nullptr;
};

// A test calls BuildLevel first, because the pointers below are null and the judge list is empty
// until then. It then starts a coroutine or calls the level directly and steps time with Frames.
// By the timings noted in the tests, a frame is 0.02 s, so 26 frames are 0.52 s. Outcomes are read
// from trigger counts, active flags, log lines and analytics events.
class LevelManagerTest : public RunwayTest {
  protected:
    // The runway's end and the event spot around the fixture's player: three judges, the win and
    // lose menus, the four event panels, a rival and the face-cam view.
    void BuildLevel(int levelIndex = 3) {
        // Set before the scene is built, so the scene comes up with the level already chosen. The
        // index counts from 0 while log lines and analytics count from 1: index 3 is reported as
        // level_4.
        GameData::level = levelIndex;
        BuildScene();
        Engine& e = *engine;
        auto jc = AnimatorController::Create("TestJudge");
        jc->AddState("Sit", 1, true);
        // Triggers without transitions: nothing leads a judge out of Sit, and the tests look at
        // how often each trigger was set, not at the state reached.
        for (const char* t : {"Hold Score", "Sit Clap", "Stand Clap"})
            jc->AddParameter(t, AnimatorControllerParameterType::Trigger);
        for (int i = 0; i < 3; ++i) {
            SceneObject* j = e.CreateObject("judge" + std::to_string(i));
            TestJudge t;
            t.judge = j->AddComponent<Judge>();
            t.anim = j->AddComponent<Animator>(jc);
            t.judge->anim = t.anim;
            // The board hangs under its judge and starts hidden, so a board found active later was
            // raised by the finish.
            SceneObject* board = SceneObject::Create("scoreBoard", &j->transform());
            board->SetActive(false);
            t.judge->scoreBoard = board;
            t.judge->scoreText =
                SceneObject::Create("scoreText", &board->transform())->AddComponent<Text>();
            // Both lists are filled in the same order, so entry i of Boards() belongs to
            // level->judges[i]. A second BuildLevel in one test would append three more judges to
            // the test's list.
            level->judges.push_back(t.judge);
            judges.push_back(t);
        }
        // The menus are attached to the scene's UIManager, so BuildScene must have run by this
        // point.
        UIManager* ui = UIManager::Instance.get();
        SceneObject* canvas = &ui->gameObject();
        SceneObject* winObj = SceneObject::Create("winMenu", &canvas->transform());
        winObj->SetActive(false);
        win = winObj->AddComponent<WinBonusController>();
        // ResetUI writes "0" here: the sign that the finish reset the screen before showing it.
        win->coinsText =
            SceneObject::Create("coinsText", &winObj->transform())->AddComponent<Text>();
        ui->winMenu = win;
        // Like the win menu, it starts hidden: a test takes an active menu as proof that the
        // outcome opened it.
        SceneObject* loseObj = SceneObject::Create("loseMenu", &canvas->transform());
        loseObj->SetActive(false);
        lose = loseObj->AddComponent<LoseController>();
        // The loop walks over the addresses of the two fields, so comparing the address tells
        // which name to give. Both texts start hidden, and the one that comes on later shows
        // whether a bribe or a revive is on offer.
        for (Ref<SceneObject>* text : {&lose->bribeText, &lose->reviveText}) {
            *text = SceneObject::Create(text == &lose->bribeText ? "bribeText" : "reviveText",
                                        &loseObj->transform());
            (*text)->SetActive(false);
        }
        ui->loseMenu = lose;
        // Names and fields run in parallel: names[i] is the object stored in *fields[i].
        // EventButtonsTest finds the expected panel by its name, so changing the order of one
        // array alone would make it check the wrong field.
        const char* names[4] = {"eventDance", "eventSing", "eventPose", "eventTwerk"};
        Ref<SceneObject>* fields[4] = {&level->eventDance, &level->eventSing, &level->eventPose,
                                       &level->eventTwerk};
        for (int i = 0; i < 4; ++i) {
            SceneObject* panel = e.CreateObject(names[i]);
            panel->SetActive(false);
            *fields[i] = panel;
        }
        // These two stay active, unlike the panels, so that a test can see them being switched
        // off.
        level->faceCamView = e.CreateObject("faceCamView");
        level->faceCamFrame = e.CreateObject("faceCamFrame");
        SceneObject* node = e.CreateObject("eventNode");
        eventNode = node->AddComponent<EventNode>();
        // Tests set specialEventType themselves and expect exactly that event's panel and
        // triggers, which a random pick would upset.
        eventNode->randomEvent = false;
        rival = e.CreateObject("rival")->AddComponent<RivalController>();
        // One rival serves the event node and the game alike, so performAsked on this object
        // records the request whichever of the two references it came through.
        eventNode->rival = rival;
        p.controller->eventNode = eventNode;
        game->rival = rival;
        // Gives the new objects one frame before the test body acts on them.
        Frames(1);
    }

    // Wears the first n garments of the outfit.
    void WearCount(int n) {
        // n must lie between 0 and 5, the length of slots; a larger one would read past the array.
        // WearCount(3) puts on the wig, the make-up and the top. It adds to what is worn and takes
        // nothing off.
        const Item slots[] = {Item::Wig, Item::MakeUp, Item::Top, Item::Skirt, Item::Shoes};
        for (int i = 0; i < n; ++i) p.controller->PutOnWearable(slots[i]);
    }

    // The texts in judge order, read whether or not the boards are showing.
    std::vector<std::string> Boards() const {
        std::vector<std::string> out;
        for (const TestJudge& j : judges) out.push_back(j.judge->scoreText->text);
        return out;
    }

    // Every analytics event since the start, as "sdk name fields".
    static std::vector<std::string> Analytics() {
        // Tests compare the whole list, so an extra, missing or reordered event fails them just as
        // a wrong field does.
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : Services::localAnalytics()->events())
            out.push_back(e.sdk + " " + e.name + " " + e.fields.Dump());
        return out;
    }

    // The length of the fragment sets how strict a count is: "Failed level_" matches a failure of
    // whatever level, "Failed level_4_1" that of one stretch of one level.
    static int LogCount(std::string_view fragment) { return LogSearch::Count(fragment); }

    // The judges' finish from its start to the verdict (2.5 s) and a little more.
    void JudgeNow() {
        // Starts the finish directly, without a finish volume, and does not call SetJudgeScores.
        // The 130 frames make 2.6 s, just past the verdict.
        p.controller->StartCoroutine(p.controller->Finish());
        Frames(130);
    }

    // Adds up both run animations, so a test need not know which one the outfit calls for. It is
    // meant to be compared before and after a step, not read as an absolute number.
    int RunTriggers() const {
        return p.anim->TriggerCount("MaleRun") + p.anim->TriggerCount("DragRun");
    }

    std::vector<TestJudge> judges;
    WinBonusController* win = nullptr;
    LoseController* lose = nullptr;
    EventNode* eventNode = nullptr;
    RivalController* rival = nullptr;
};

// ------------------------------------------------------------------ judges and the finish

struct JudgingCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits, as
    // GoogleTest requires.
    const char* name;
    // Counts from 0, like GameData::level.
    int level;
    int garments;
    // Each judge's text must be one of these. There can be two because the judges draw separately:
    // three garments may give 6, 7, 6.
    std::vector<std::string> allowedBoards;
    const char* clap;  // null: the judges do not clap
    bool lost;
};

class JudgingTest : public LevelManagerTest, public ::testing::WithParamInterface<JudgingCase> {};

// Follows one outfit through the whole finish: scores written to hidden boards, boards up after 1
// s, verdict after 2.5 s, then the menu, the level counter and the reports. The stages are checked
// in that order, so a step that comes too early fails as well as one that never comes.
TEST_P(JudgingTest, BoardsClappingAndTheVerdictFollowTheGarments) {
    const JudgingCase& c = GetParam();
    BuildLevel(c.level);
    WearCount(c.garments);
    // Written by hand because the player touches no finish volume here. The seed is not set, which
    // is why a range is checked rather than one text.
    level->SetJudgeScores(p.controller->GetPlayerScore());
    for (const std::string& board : Boards())
        EXPECT_NE(std::find(c.allowedBoards.begin(), c.allowedBoards.end(), board),
                  c.allowedBoards.end())
            << board;
    // Writing the scores must not show them yet; raising the boards belongs to the finish.
    for (const TestJudge& j : judges) EXPECT_FALSE(j.judge->scoreBoard->activeSelf());

    p.controller->StartCoroutine(p.controller->Finish());
    // A single frame is enough for the run to stop and the face-cam view to go; neither waits for
    // the boards.
    Frames(1);
    EXPECT_FALSE(game->playing);
    EXPECT_TRUE(p.controller->rotateTowardsDirection);
    EXPECT_FALSE(level->faceCamView->activeSelf());
    Frames(55);  // past 1 s: the boards go up
    for (const TestJudge& j : judges) {
        EXPECT_EQ(j.anim->TriggerCount("Hold Score"), 1);
        EXPECT_TRUE(j.judge->scoreBoard->activeSelf());
    }
    // 56 frames, or 1.12 s, have passed: the boards are up but the outcome is still open.
    EXPECT_FALSE(game->gameOver);
    Frames(80);  // past 2.5 s: the verdict
    EXPECT_TRUE(game->gameOver);
    for (const TestJudge& j : judges) {
        // Both triggers are checked for each judge, so the wrong clap fails as well as a missing
        // one. The test for null comes first because a std::string must not be built from a null
        // pointer.
        for (const char* clap : {"Sit Clap", "Stand Clap"})
            EXPECT_EQ(j.anim->TriggerCount(clap), c.clap && std::string(clap) == c.clap ? 1 : 0)
                << clap;
    }
    // Leaves 0.6 s after the verdict checks for a clapping judge to lower his board.
    Frames(30);
    // A clapping judge puts the board down; a silent one keeps it up.
    for (const TestJudge& j : judges)
        EXPECT_EQ(j.judge->scoreBoard->activeSelf(), c.clap == nullptr);
    // Taken from the case and not from GameData::level, which a win has already raised by then.
    // Index 3 gives "4", and the "_1" added below is the first stretch of the level.
    const std::string shown = std::to_string(c.level + 1);
    EXPECT_EQ(lose->gameObject().activeSelf(), c.lost);
    EXPECT_EQ(lose->isActive, c.lost) << "the lose screen's countdown runs once it is reset";
    // Losing before the judges offers the bribe; the revive belongs to a lost event, so its text
    // must stay hidden.
    EXPECT_EQ(lose->bribeText->activeSelf(), c.lost);
    EXPECT_FALSE(lose->reviveText->activeSelf());
    // Showing the win screen counts the level as won.
    EXPECT_EQ(GameData::level, c.lost ? c.level : c.level + 1);
    EXPECT_EQ(win->gameObject().activeSelf(), !c.lost);
    EXPECT_EQ(p.anim->TriggerCount("Dance"), c.lost ? 0 : 1);
    EXPECT_EQ(p.anim->TriggerCount("Cry"), 0) << "no tears before the bribe is taken";
    if (c.lost) {
        // Not final while the bribe is on offer: nothing is reported yet. Declined (and a second
        // tap that got through), the level is reported failed once.
        EXPECT_EQ(LogCount("Failed level_"), 0);
        EXPECT_TRUE(Analytics().empty());
        lose->NoThanks();
        lose->NoThanks();
    }
    EXPECT_EQ(LogCount((c.lost ? "Failed level_" : "Cleared level_") + shown + "_1"), 1);
    // The outcome goes out twice, once per sdk and in this order. A loss on index 3 expects
    // level_complete_4_1 with is_fail 1, then level_4_1 with status Fail.
    const std::vector<std::string> expected = {
        "app level_complete_" + shown + "_1 {\"is_fail\":" + (c.lost ? "1" : "0") + "}",
        "game level_" + shown + "_1 {\"status\":\"" + (c.lost ? "Fail" : "Complete") + "\"}"};
    EXPECT_EQ(Analytics(), expected);
}

// On index 3 the boards rise with the outfit: no garment gives 0, one gives 1 or 2, three give 6
// or 7, five give 10. The two empty outfits differ in the level alone: index 0 still earns 10 and
// a standing clap, index 3 loses.
INSTANTIATE_TEST_SUITE_P(
    Finish, JudgingTest,
    ::testing::Values(JudgingCase{"OneGarmentOnLevel4", 3, 1, {"1", "2"}, nullptr, true},
                      JudgingCase{"ThreeGarments", 3, 3, {"6", "7"}, "Sit Clap", false},
                      JudgingCase{"FiveGarments", 3, 5, {"10"}, "Stand Clap", false},
                      JudgingCase{"NothingWornOnTheFirstLevel", 0, 0, {"10"}, "Stand Clap", false},
                      JudgingCase{"NothingWorn", 3, 0, {"0"}, nullptr, true}),
    [](const ::testing::TestParamInfo<JudgingCase>& info) { return std::string(info.param.name); });

// A score of 4 may show as 4 or 5. The test wants the three judges to disagree at least once,
// which a single draw shared by all of them could never do.
TEST_F(LevelManagerTest, EachJudgeDrawsHisOwnBoard) {
    BuildLevel(3);
    bool differed = false;
    // One seed may give three equal boards by chance, so up to 20 are tried and the loop ends at
    // the first difference. Fixed seeds make each run repeat the same draws.
    for (int seed = 1; seed <= 20 && !differed; ++seed) {
        Random::InitState(seed);
        level->SetJudgeScores(4);
        const std::vector<std::string> b = Boards();
        for (const std::string& s : b) EXPECT_TRUE(s == "4" || s == "5") << s;
        // Comparing neighbours is enough: if both pairs match, all three boards are equal.
        differed = b[0] != b[1] || b[1] != b[2];
    }
    EXPECT_TRUE(differed) << "the three boards always agreed";
}

// The boards are fixed when the player touches the finish, while clapping and outcome follow what
// he wears when judged. Five garments at the touch and one at the end must give boards of 10 and a
// lost level.
TEST_F(LevelManagerTest, BoardsKeepTheContactScoreWhileTheVerdictTakesTheEndOutfit) {
    BuildLevel(3);
    WearCount(5);
    // Placed right on the player so the next frame registers the touch, then destroyed so that
    // later frames do not meet it again.
    SceneObject* volume = Volume("Finish", p.controller->transform().position());
    Frames(1);
    engine->Destroy(volume);
    EXPECT_EQ(Boards(), (std::vector<std::string>{"10", "10", "10"}));
    // Knocked about on the walk to the judges: one garment left.
    for (int i = 0; i < 4; ++i) p.controller->RemoveRandomWearable();
    ASSERT_EQ(p.controller->CountFemalePieces(), 1);
    // The walk is cut short, as JudgeNow starts the finish itself.
    p.controller->autoWalk = false;
    JudgeNow();
    // Had the boards been drawn again from the single garment left, they would read 1 or 2.
    EXPECT_EQ(Boards(), (std::vector<std::string>{"10", "10", "10"}));
    for (const TestJudge& j : judges) {
        EXPECT_EQ(j.anim->TriggerCount("Stand Clap"), 0);
        EXPECT_EQ(j.anim->TriggerCount("Sit Clap"), 0);
    }
    EXPECT_TRUE(lose->gameObject().activeSelf());
    EXPECT_TRUE(lose->bribeText->activeSelf());
    EXPECT_EQ(LogCount("Failed level_"), 0) << "the player has not chosen yet";

    // The bribe pays: the win screen opens, but he cries and the level stays failed, reported
    // once only.
    p.controller->ForceFinish(false);
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_EQ(win->coinsText->text, "0");
    // Raised from 3 to 4 although the level was lost. The reports below must still say level_4_1,
    // so they cannot be named from the counter as it stands now.
    EXPECT_EQ(GameData::level, 4) << "the win screen counted the level";
    EXPECT_EQ(GameData::gems, win->coinReward);
    EXPECT_EQ(p.anim->TriggerCount("Cry"), 1);
    EXPECT_EQ(p.anim->TriggerCount("Dance"), 0);
    EXPECT_EQ(LogCount("Failed level_4_1"), 1);
    EXPECT_EQ(LogCount("Cleared level_"), 0);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"app level_complete_4_1 {\"is_fail\":1}",
                                                     "game level_4_1 {\"status\":\"Fail\"}"}));
}

// Doing nothing must count as declining: no report while the bribe can still be taken, and one
// when its time is up.
TEST_F(LevelManagerTest, ABribeLeftToTheCountdownReportsTheFailedLevelWhenItRunsOut) {
    BuildLevel(3);
    WearCount(1);
    JudgeNow();
    ASSERT_TRUE(lose->gameObject().activeSelf());
    ASSERT_EQ(lose->Placement(), "Bribe");
    Frames(400);  // 8 s of the 9 s countdown
    EXPECT_EQ(LogCount("Failed level_"), 0);
    EXPECT_TRUE(Analytics().empty());
    // 75 frames on top of the 400 make 9.5 s, past the end of the 9 s countdown.
    Frames(75);
    EXPECT_FALSE(lose->isActive) << "run out";
    EXPECT_EQ(LogCount("Failed level_4_1"), 1);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"app level_complete_4_1 {\"is_fail\":1}",
                                                     "game level_4_1 {\"status\":\"Fail\"}"}));
}

TEST_F(LevelManagerTest, ForceFinishShowsTheConfettiOnlyWhenAsked) {
    // Index 0 wins with nothing worn, so both forced finishes lead to the win screen without
    // dressing the player.
    BuildLevel(0);
    SceneObject* confetti = engine->CreateObject("confetti");
    confetti->SetActive(false);
    p.controller->confetti = confetti;
    p.controller->ForceFinish(false);
    EXPECT_FALSE(confetti->activeSelf());
    // A marker that the second finish must overwrite; without it, the "0" left by the first finish
    // would pass the check below.
    win->coinsText->text = "stale";
    // The first showing counted the level; the second finish is judged as the same first level.
    GameData::level = 0;
    p.controller->ForceFinish(true);
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_EQ(win->coinsText->text, "0") << "each finish resets the screen";
    EXPECT_EQ(GameData::level, 0) << "the screen, shown already, counts no second win";
    // The dance belongs to each finish, so it is counted twice, while the level counter and the
    // log line move once.
    EXPECT_EQ(p.anim->TriggerCount("Dance"), 2);
    EXPECT_EQ(LogCount("Cleared level_1_1"), 1) << "the outcome is reported once per level";
}

// ------------------------------------------------------------------ the event's result

TEST_F(LevelManagerTest, AWonEventTakesOneResultReportsTheStretchAndRunsOnAfterFiveAndAHalf) {
    BuildLevel(3);
    eventNode->specialEventType = SpecialEvent::Singing;
    SceneObject* mic = engine->CreateObject("microphone");
    p.controller->microphone = mic;
    // Puts the player in the state of an event under way, so the cleared flags at the end prove
    // that the ending reset them.
    p.controller->eventWalk = p.controller->eventActive = p.controller->autoWalk = true;
    level->faceCamView->SetActive(false);
    // The first call decides. If the second were accepted, subLevel would reach 3; if the third
    // were, a failure would be logged.
    level->DoCorrectPerformance();
    level->DoCorrectPerformance();
    level->DoIncorrectPerformance();
    EXPECT_TRUE(level->doingEvent);
    EXPECT_EQ(level->subLevel, 2);
    EXPECT_EQ(LogCount("Cleared level_4_1"), 1);
    EXPECT_EQ(LogCount("Failed level_"), 0);
    // Winning closes stretch 1 and opens stretch 2 at once, hence four events: complete on both
    // sdks, then start on both.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"app level_complete_4_1 {\"is_fail\":0}",
                                                     "game level_4_1 {\"status\":\"Complete\"}",
                                                     "app level_start_4_2 {}",
                                                     "game level_4_2 {\"status\":\"Start\"}"}));
    const int runsBefore = RunTriggers();
    Frames(26);  // 0.52 s: the player and the rival perform
    EXPECT_EQ(p.anim->TriggerCount("EventSingGood"), 1);
    // The single entry shows the rival was asked once, and with the opposite of the player's
    // result: false when he wins, true when he loses.
    EXPECT_EQ(rival->performAsked, std::vector<bool>{false});
    // 26 and 245 frames make 271, or 5.42 s, still short of the 5.5 s at which he runs on. The six
    // frames that follow cross it, so the two checks hold the delay between 5.42 and 5.54 s.
    Frames(245);  // 5.42 s
    EXPECT_EQ(RunTriggers(), runsBefore);
    EXPECT_TRUE(level->doingEvent);
    Frames(6);  // 5.54 s
    EXPECT_EQ(RunTriggers(), runsBefore + 1);
    EXPECT_FALSE(level->doingEvent);
    EXPECT_FALSE(p.controller->eventWalk || p.controller->eventActive || p.controller->autoWalk);
    EXPECT_TRUE(level->faceCamView->activeSelf());
    EXPECT_FALSE(mic->activeSelf());
    EXPECT_FALSE(lose->gameObject().activeSelf());
}

TEST_F(LevelManagerTest, ALostEventOpensTheReviveAndTheReviveRunsOnAfterOnePointTwo) {
    BuildLevel(3);
    eventNode->specialEventType = SpecialEvent::Twerking;
    // Set on purpose, so that finding it false after the ending shows the lost event stopped the
    // run.
    game->playing = true;
    // Again the first result stands: the later correct one neither opens stretch 2 nor logs a
    // clear.
    level->DoIncorrectPerformance();
    level->DoCorrectPerformance();
    EXPECT_EQ(level->subLevel, 1);
    EXPECT_EQ(LogCount("Failed level_4_1"), 1);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"app level_complete_4_1 {\"is_fail\":1}"})
        << "a lost event sends no progression";
    Frames(26);
    // Twerking has no triggers of its own and uses those of the dance.
    EXPECT_EQ(p.anim->TriggerCount("EventDanceBad"), 1);
    EXPECT_EQ(rival->performAsked, std::vector<bool>{true});
    Frames(180);  // 4.12 s: 0.5 + 2.5 + 1
    EXPECT_EQ(p.anim->TriggerCount("EventEndBad"), 1);
    EXPECT_FALSE(game->playing);
    EXPECT_TRUE(game->gameOver);
    EXPECT_TRUE(lose->gameObject().activeSelf());
    EXPECT_TRUE(lose->isActive) << "reset before it was shown: the countdown runs";
    EXPECT_EQ(lose->Placement(), "Revive");
    EXPECT_TRUE(lose->reviveText->activeSelf());
    EXPECT_FALSE(lose->bribeText->activeSelf());

    // The revive, as the lose screen makes it.
    game->gameOver = false;
    game->playing = true;
    const int runsBefore = RunTriggers();
    p.controller->StartCoroutine(p.controller->ForceEnding());
    // With the four frames after it, this places the restart between 1.16 and 1.24 s, around the
    // expected 1.2 s.
    Frames(58);  // 1.16 s
    EXPECT_EQ(RunTriggers(), runsBefore);
    Frames(4);  // 1.24 s
    EXPECT_EQ(RunTriggers(), runsBefore + 1);
    EXPECT_FALSE(level->doingEvent);
}

// The performance's caption says its verdict every time it shows: hiding clears the caption's
// flag, so a second showing in the same scene must set it again.
TEST_F(LevelManagerTest, EveryShowingOfTheVerdictCaptionSaysWinOrLose) {
    BuildLevel(3);
    struct Case {
        bool won;
        // Pointers to members let one loop body serve both captions: each row names the player's
        // caption object and the PopUpText flag that goes with it.
        Ref<SceneObject> PlayerController::*caption;
        bool PopUpText::*flag;
        const char* words;
    };
    const Case cases[] = {
        {true, &PlayerController::youWinTextEvent, &PopUpText::youWinText, "You win"},
        {false, &PlayerController::youLoseTextEvent, &PopUpText::youLoseText, "You lose"},
    };
    for (const Case& c : cases) {
        SceneObject* obj = engine->CreateObject(c.words);
        obj->SetActive(false);
        auto* pop = obj->AddComponent<PopUpText>();
        pop->popUpText = obj->AddComponent<Text>();
        pop->curveTimeMax = 1;
        pop->*c.flag = true;  // as the scene sets it up
        p.controller->*c.caption = obj;
        for (int showing = 1; showing <= 2; ++showing) {
            SCOPED_TRACE(std::string(c.words) + ", showing " + std::to_string(showing));
            // Emptied before each showing, so the words left from the first cannot satisfy the
            // check on the second.
            pop->popUpText->text.clear();
            p.controller->StartCoroutine(p.controller->PerformEnding(c.won));
            // Waits for the caption instead of relying on an exact delay. After 300 frames, 6 s,
            // it gives up and the assertion below fails.
            for (int f = 0; f < 300 && !obj->activeSelf(); ++f) Frames(1);
            ASSERT_TRUE(obj->activeSelf());
            EXPECT_EQ(pop->popUpText->text, c.words);
            Frames(300);  // the caption hides itself, the ending plays out
            EXPECT_FALSE(obj->activeSelf());
        }
    }
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "has no texts"));
}

// A level that fails at the event, is revived and fails again at the judges still counts as one
// failure, although the lose screen opens twice.
TEST_F(LevelManagerTest, ARevivedEventLostAgainAtTheJudgesIsOneFailedLevel) {
    BuildLevel(3);
    level->DoIncorrectPerformance();
    // 4.2 s, just past the 4 s after which a lost event opens the lose screen.
    Frames(210);
    ASSERT_TRUE(lose->gameObject().activeSelf());
    // The revive, as the lose screen makes it once its advertisement has paid.
    lose->gameObject().SetActive(false);
    p.controller->StartCoroutine(p.controller->ForceEnding());
    // 1.4 s, past the 1.2 s a revived player waits before he runs on.
    Frames(70);
    ASSERT_FALSE(level->doingEvent);
    WearCount(1);
    JudgeNow();
    EXPECT_TRUE(lose->gameObject().activeSelf()) << "the lose screen opens a second time";
    EXPECT_EQ(lose->Placement(), "Bribe");
    EXPECT_TRUE(lose->bribeText->activeSelf());
    EXPECT_FALSE(lose->reviveText->activeSelf());
    p.controller->ForceFinish(false);
    EXPECT_EQ(LogCount("Failed level_4_1"), 1);
    // The two lines come from different losses: the event sends the "app" one and no progression,
    // and the judges' loss adds the "game" one without repeating the first.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"app level_complete_4_1 {\"is_fail\":1}",
                                                     "game level_4_1 {\"status\":\"Fail\"}"}));
}

struct EventButtonsCase {
    // An int and not a SpecialEvent, so that a value outside the known events, such as 7, can be
    // listed too.
    int type;
    const char* panel;
    const char* perform;  // the player's trigger for a won performance
};

class EventButtonsTest : public LevelManagerTest,
                         public ::testing::WithParamInterface<EventButtonsCase> {};

// Opens the spot's event and checks that one panel shows, then performs and checks that all four
// are hidden again. The face-cam view and frame must go in the first frame, without waiting for
// the panel.
TEST_P(EventButtonsTest, TheSpotsEventOpensAfterASecondAndClosesAgain) {
    const EventButtonsCase& c = GetParam();
    BuildLevel(3);
    eventNode->specialEventType = static_cast<SpecialEvent>(c.type);
    p.controller->StartCoroutine(level->SetEventButtons(true));
    Frames(1);
    EXPECT_FALSE(level->faceCamView->activeSelf());
    EXPECT_FALSE(level->faceCamFrame->activeSelf());
    // 53 frames with the one above, or 1.06 s, just past the second after which the panel opens.
    Frames(52);
    const std::vector<SceneObject*> panels = {level->eventDance.get(), level->eventSing.get(),
                                              level->eventPose.get(), level->eventTwerk.get()};
    for (SceneObject* panel : panels)
        EXPECT_EQ(panel->activeSelf(), panel->name == c.panel) << panel->name;
    // The known types are 0 to 3. Another value is logged once and still opens the dance panel, so
    // the event can be played to its end.
    EXPECT_EQ(LogCount("No event found!"), c.type < 0 || c.type > 3 ? 1 : 0);
    p.controller->Perform(true);
    // Checked without stepping a frame, so Perform has to set the trigger within the call itself.
    EXPECT_EQ(p.anim->TriggerCount(c.perform), 1);
    Frames(52);
    for (SceneObject* panel : panels) EXPECT_FALSE(panel->activeSelf()) << panel->name;
}

INSTANTIATE_TEST_SUITE_P(Events, EventButtonsTest,
                         ::testing::Values(EventButtonsCase{0, "eventDance", "EventDanceGood"},
                                           EventButtonsCase{1, "eventSing", "EventSingGood"},
                                           EventButtonsCase{2, "eventPose", "EventPoseGood"},
                                           EventButtonsCase{3, "eventTwerk", "EventDanceGood"},
                                           // An unknown event still has a dance to end it.
                                           EventButtonsCase{7, "eventDance", "EventDanceGood"}),
                         [](const ::testing::TestParamInfo<EventButtonsCase>& info) {
                             return "Type" + std::to_string(info.param.type);
                         });

// Needs a controller with real states, because the rule depends on the state the singer is in and
// not on earlier triggers. Asking for the same note again must set nothing, while the other note
// must set its trigger.
TEST_F(LevelManagerTest, SingingFollowsTheNoteUnlessAlreadyInThatState) {
    auto c = AnimatorController::Create("Singer");
    c->AddState("Idle", 1, true);
    for (const char* s : {"EventSingGood", "EventSingBad"}) {
        c->AddState(s, 1, true);
        // Each trigger leads to the state of the same name from wherever the singer is, so good
        // and bad can follow each other directly.
        c->AddAnyStateTransition(s).WhenTrigger(s);
    }
    BuildLevel(3);
    Animator* singer = engine->CreateObject("singer")->AddComponent<Animator>(c);
    p.controller->anim = singer;
    p.controller->DoSingingAnimation(true);
    // Lets the trigger take effect; until the state has changed, a second request would not be a
    // repeat.
    Frames(2);
    ASSERT_EQ(singer->GetCurrentStateName(), "EventSingGood");
    p.controller->DoSingingAnimation(true);
    EXPECT_EQ(singer->TriggerCount("EventSingGood"), 1);
    p.controller->DoSingingAnimation(false);
    EXPECT_EQ(singer->TriggerCount("EventSingBad"), 1);
}

// ------------------------------------------------------------------ analytics window

class AnalyticsWindowTest : public LevelManagerTest,
                            public ::testing::WithParamInterface<std::pair<int, bool>> {};

// Checks both sides of two borders: indexes 50 and 59 send their events, 51 and 60 send none. The
// log line is expected in all four cases. A won event is used because it touches two stretches,
// the end of _1 and the start of _2.
TEST_P(AnalyticsWindowTest, OnlyReportedLevelsSendButEveryLevelLogs) {
    BuildLevel(GetParam().first);
    level->DoCorrectPerformance();
    const std::string shown = std::to_string(GetParam().first + 1);
    EXPECT_EQ(LogCount("Cleared level_" + shown + "_1"), 1);
    EXPECT_EQ(Services::localAnalytics()->Has("level_complete_" + shown + "_1"), GetParam().second);
    EXPECT_EQ(Services::localAnalytics()->Has("level_start_" + shown + "_2"), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Levels, AnalyticsWindowTest,
                         ::testing::Values(std::pair{50, true}, std::pair{51, false},
                                           std::pair{59, true}, std::pair{60, false}),
                         [](const ::testing::TestParamInfo<std::pair<int, bool>>& info) {
                             return "Index" + std::to_string(info.param.first);
                         });

// ------------------------------------------------------------------ the developer loader

TEST_F(LevelManagerTest, TheDeveloperLoaderPicksTheStoredTestScene) {
    BuildLevel(3);
    // Stored value on the left, the scene it must ask for on the right.
    const std::pair<int, const char*> cases[] = {{0, "LevelTest"},
                                                 {1, "LongLevel"},
                                                 {2, "QuickJudges"},
                                                 {3, "ExpertLevel"},
                                                 {4, "ExpertLevelGems"}};
    for (const auto& [value, scene] : cases) {
        // Cleared in each round, so a line found below was written for this value and not for an
        // earlier one.
        Log::Clear();
        Settings::SetInt("LevelUA", value);
        level->LoadUALevel();
        EXPECT_EQ(level->levelUA, value);
        // None is registered here: the loader names the one it asked for.
        EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string("'") + scene + "'")) << scene;
        // Value 0 is the one case that loads its scene without announcing a UA level.
        EXPECT_EQ(Log::Contains(LogLevel::Info, "Currently playing UA level"), value != 0);
    }
    Log::Clear();
    // 9 matches no scene, so the loader must say so and ask for none, which the absence of a
    // loading error shows.
    Settings::SetInt("LevelUA", 9);
    level->LoadUALevel();
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Level not found"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "couldn't be loaded"));
}

// ------------------------------------------------------------------ mirror and boards

TEST_F(LevelManagerTest, TheMirrorShowsWhatThePlayerShowsAndSurvivesUnevenLists) {
    // Pairs are matched by position: mirror[i] takes the active state of playerModel[i].
    BuildLevel(3);
    PlayerCamMirror* m = engine->CreateObject("mirrorCopy")->AddComponent<PlayerCamMirror>();
    std::vector<SceneObject*> real, copy;
    for (int i = 0; i < 3; ++i) {
        real.push_back(engine->CreateObject("real" + std::to_string(i)));
        copy.push_back(engine->CreateObject("copy" + std::to_string(i)));
        m->playerModel.push_back(real.back());
        m->mirror.push_back(copy.back());
    }
    // The pairs start out of step in both directions: copy 1 must be switched off and copy 2
    // switched on, so a mirror that can do just one of these fails.
    real[1]->SetActive(false);
    copy[2]->SetActive(false);
    m->UpdateMirror();
    EXPECT_TRUE(copy[0]->activeSelf());
    EXPECT_FALSE(copy[1]->activeSelf());
    EXPECT_TRUE(copy[2]->activeSelf());
    // Leaves three models against two copies. The first pair is then changed to show that matching
    // entries are still updated, and the second call checks that the warning is not repeated.
    m->mirror.pop_back();
    real[0]->SetActive(false);
    m->UpdateMirror();
    m->UpdateMirror();
    EXPECT_FALSE(copy[0]->activeSelf());
    int warnings = 0;
    // A result of 0 from find means the line begins with the name, so a warning that mentions it
    // further on is not counted.
    for (const auto& line : Log::Lines())
        if (line.level == LogLevel::Warning && line.text.find("PlayerCamMirror") == 0) ++warnings;
    EXPECT_EQ(warnings, 1) << "an uneven mirror is reported once";
}

TEST_F(LevelManagerTest, ABoardTurnsToFaceTheCamera) {
    BuildLevel(3);
    SceneObject* camObj = engine->CreateObject("MainCamera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    camObj->transform().SetPosition({4, 5, -3});
    SceneObject* board = engine->CreateObject("board");
    board->transform().SetPosition({1, 1, 6});
    board->AddComponent<LookAtCamera>();
    Frames(2);
    // The direction from board to camera is (3, 4, -9) before it is scaled to length 1. All three
    // parts differ from zero, so a board that turns about one axis alone would fail.
    const Vector3 want = (Vector3{4, 5, -3} - Vector3{1, 1, 6}).Normalized();
    const Vector3 got = board->transform().forward();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    // Now level with the board and 3 units to its left, so forward must become (-1, 0, 0). This
    // shows the board keeps following a camera that moves and does not turn once at the start.
    camObj->transform().SetPosition({-2, 1, 6});
    Frames(1);
    EXPECT_NEAR(board->transform().forward().x, -1, 1e-4f);
}

}  // namespace
