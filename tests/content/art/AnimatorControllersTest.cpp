// The animation controllers of the level and home scenes against what the game fires at them:
// every trigger and bool the game's code sets, and every animation event it relies on, with a
// component on the animated object that answers the event. A name missing here is a move that
// silently never plays (or, for an event, a character that never gets up again).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/runway/Hazards.h"
#include "game/events/EventSing.h"
#include "game/events/NoteObject.h"
#include "game/events/Photographer.h"
#include "game/events/PoseData.h"
#include "game/flow/CameraManager.h"
#include "game/runway/Dressup.h"
#include "game/runway/HazardDrag.h"
#include "game/runway/Judge.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/runway/RivalController.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

using Type = AnimatorControllerParameterType;

struct Event {
    const char* state;
    const char* method;
};

struct Needs {
    const char* what;
    std::vector<const char*> triggers;
    std::vector<const char*> bools;
    std::vector<Event> events;
};

void ExpectControllerHas(const Animator* animator, const Needs& needs) {
    SCOPED_TRACE(needs.what);
    ASSERT_NE(animator, nullptr);
    const auto& controller = animator->runtimeAnimatorController();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->Validate().empty()) << controller->Validate().front();
    const std::vector<AnimatorControllerParameter> params = controller->parameters();
    auto has = [&](const char* name, Type type) {
        for (const AnimatorControllerParameter& p : params)
            if (p.name == name && p.type == type) return true;
        return false;
    };
    for (const char* t : needs.triggers) EXPECT_TRUE(has(t, Type::Trigger)) << "trigger " << t;
    for (const char* b : needs.bools) EXPECT_TRUE(has(b, Type::Bool)) << "bool " << b;
    std::vector<std::string> answered;
    for (const Event& e : needs.events) {
        const AnimatorState* state = controller->FindState(e.state);
        ASSERT_NE(state, nullptr) << "state " << e.state;
        bool atEnd = false;
        for (const AnimationEvent& ev : state->events)
            atEnd = atEnd || (ev.functionName == e.method && ev.time == 1.f);
        EXPECT_TRUE(atEnd) << e.method << " at the end of " << e.state;
        // Someone on the animated object has to answer it. Asked once per method: the answer
        // may take the object away (a note's DestroyNote).
        if (std::find(answered.begin(), answered.end(), e.method) != answered.end()) continue;
        answered.push_back(e.method);
        EXPECT_TRUE(const_cast<SceneObject&>(animator->gameObject()).SendMessage(e.method))
            << "nothing on '" << animator->gameObject().name << "' answers " << e.method;
    }
}

class AnimatorControllersTest : public LevelSceneFixture {
  protected:
    AnimatorControllersTest() : LevelSceneFixture("strut-animator-controllers") {}
    // A level with rivals on the runway and an event at the stage.
    void BeforeLoad() override { GameData::level = 3; }
};

const std::vector<const char*> kPerformances = {"EventSingGood", "EventSingBad",   "EventPoseGood",
                                                "EventPoseBad",  "EventDanceGood", "EventDanceBad"};

std::vector<const char*> With(std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AnimatorControllersTest, EveryControllerHasWhatTheGameFiresAtIt) {
    auto* player = engine.FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    ExpectControllerHas(
        player->anim.get(),
        {"player",
         With({"MaleRun", "DragRun", "EventIdle", "Fall", "EventEndBad", "Pose", "Cry", "Dance"},
              kPerformances),
         {"Falling"},
         {{"Fall", "BalanceAfterFall"}}});

    auto* rival = engine.FindObjectOfType<RivalController>();
    ASSERT_NE(rival, nullptr);
    ExpectControllerHas(
        rival->rivalAnimator.get(),
        {"event rival", With({"EventEndGood", "EventEndBad"}, kPerformances), {}, {}});

    // A rival walker as the generator spawns her (the one on this runway stands hidden, too
    // close to the start).
    SceneObject* walkerObject = engine.Instantiate(HazardTemplates()[0]);
    auto* walker = walkerObject->GetComponentInChildren<HazardDrag>(true);
    ASSERT_NE(walker, nullptr);
    ExpectControllerHas(walker->anim.get(), {"rival walker", {"Walk"}, {}, {}});

    const std::vector<Judge*> judges = engine.FindObjectsOfType<Judge>();
    ASSERT_EQ(judges.size(), 3u);
    for (Judge* judge : judges)
        ExpectControllerHas(judge->anim.get(),
                            {"judge", {"Hold Score", "Sit Clap", "Stand Clap"}, {}, {}});

    auto* pose = engine.FindObjectOfType<PoseData>();
    ASSERT_NE(pose, nullptr);
    ASSERT_NE(pose->photographer.get(), nullptr);
    ExpectControllerHas(pose->photographer->animCom.get(), {"photographer", {"Shoot"}, {}, {}});

    auto* camera = engine.FindObjectOfType<CameraManager>();
    ASSERT_NE(camera, nullptr);
    ExpectControllerHas(camera->anim.get(),
                        {"camera rig",
                         {"Intro", "Catwalk", "Judges", "EventIntro", "PoseEventIntro",
                          "EventPerformance", "OpenShop", "CloseShop"},
                         {},
                         {}});
}

TEST_F(AnimatorControllersTest, TheSingingEventsCirclesAndNotes) {
    auto* level = engine.FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->eventSing.get(), nullptr);
    EventSing* song = level->eventSing->GetComponentInChildren<EventSing>(true);
    ASSERT_NE(song, nullptr);
    ExpectControllerHas(song->singCircle.get(), {"tap circle", {"Tap"}, {}, {}});
    ExpectControllerHas(song->hitCircleAnimator.get(), {"hit circle", {"Hit"}, {}, {}});
    // A note as the event spawns it; both of its endings take it away.
    SceneObject* note = engine.Instantiate(song->noteObjectTemplate);
    ASSERT_NE(note, nullptr);
    auto* object = note->GetComponent<NoteObject>();
    ASSERT_NE(object, nullptr);
    ExpectControllerHas(
        object->noteAnim.get(),
        {"note", {"Correct", "Drop"}, {}, {{"Correct", "DestroyNote"}, {"Drop", "DestroyNote"}}});
}

TEST(HomeAnimatorControllerTest, TheDressUpModelIdlesOnEveryGarmentChange) {
    TempDataFolder folder;
    folder.Create("strut-home-controllers");
    GameProcess::Reset();
    Log::SetEcho(false);
    {
        Engine engine;
        GameScenes::Register(engine);
        engine.LoadSceneImmediately(1);
        engine.Step(1.f / 60);
        auto* model = engine.FindObjectOfType<Dressup>();
        ASSERT_NE(model, nullptr);
        ExpectControllerHas(model->anim.get(), {"dress-up model", {"EventIdle"}, {}, {}});
    }
    GameProcess::Reset();
    folder.Remove();
}

}  // namespace
