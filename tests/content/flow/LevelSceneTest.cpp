// The level scene's finish and event pieces as authored: the judges with their boards past the
// walk's waypoints, the player's finish pieces, the event panels that report a result, the lose
// menu's offers and the face-cam copy of the player, each named after its field and wired.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/SceneFiles.h"
#include "game/events/EventPoser.h"
#include "game/events/EventSing.h"
#include "game/events/EventTwerk.h"
#include "game/events/NoteObject.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LoseController.h"
#include "game/runway/Judge.h"
#include "game/runway/LevelManager.h"
#include "game/runway/LookAtCamera.h"
#include "game/runway/PlayerCamMirror.h"
#include "game/runway/PlayerController.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Text.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

// Each test gets a freshly loaded level scene and follows the references held by LevelManager,
// PlayerController and UIManager to the objects they should point at. The first two tests read the
// scene as loaded, apart from one wearable put on to drive the mirror. The third reloads the
// scene's files in the running engine and checks that the same references lead to new, fully
// equipped panels. Pointers are asserted before they are followed, so a missing piece fails its
// test instead of crashing the run.
class LevelSceneTest : public LevelSceneFixture {
  protected:
    LevelSceneTest() : LevelSceneFixture("strut-level-scene") {}
};

TEST_F(LevelSceneTest, JudgesStandPastTheWaypointsWithHiddenBoardsFacingTheCamera) {
    LevelManager* level = LevelManager::Existing();
    ASSERT_NE(level, nullptr);
    // Exactly three, which is also what makes index 1 the middle judge further down.
    ASSERT_EQ(level->judges.size(), 3u);
    SceneObject* finish = engine.Find("finishLine");
    ASSERT_NE(finish, nullptr);
    auto* player = engine.FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    // The walk runs along z, so the last target's z is the line that each judge has to stand
    // beyond.
    const float lastWaypoint = player->targetLocations.back()->transform().position().z;
    for (const Ref<Judge>& judge : level->judges) {
        ASSERT_TRUE(judge && judge->anim && judge->scoreText && judge->scoreBoard);
        EXPECT_EQ(judge->scoreBoard->name, "scoreBoard");
        EXPECT_EQ(judge->scoreText->gameObject().name, "scoreText");
        EXPECT_FALSE(judge->scoreBoard->activeSelf());
        EXPECT_NE(judge->scoreBoard->GetComponent<LookAtCamera>(), nullptr);
        // Being under finishLine means the judges move with it wherever the finish is placed.
        EXPECT_TRUE(judge->transform().IsChildOf(&finish->transform()));
        EXPECT_GT(judge->transform().position().z, lastWaypoint) << "the walk ends before them";
    }
    EXPECT_EQ(player->middleJudge.get(), &level->judges[1]->gameObject());
    // Each field is paired with the name its object must carry, so a reference wired to the wrong
    // object fails even though it isn't empty. activeSelf reads the object's own flag, so a piece
    // hidden only through its parent would not pass.
    for (const auto& [name, obj] :
         {std::pair{"confetti", player->confetti}, std::pair{"microphone", player->microphone},
          std::pair{"youWinTextEvent", player->youWinTextEvent},
          std::pair{"youLoseTextEvent", player->youLoseTextEvent}}) {
        ASSERT_TRUE(obj) << name;
        EXPECT_EQ(obj->name, name);
        EXPECT_FALSE(obj->activeSelf()) << name;
    }
    EXPECT_TRUE(player->eventConfetti && player->eventConfetti2);
}

TEST_F(LevelSceneTest, EventPanelsLoseOffersAndTheMirrorAreNamedAndWired) {
    LevelManager* level = LevelManager::Existing();
    for (const auto& [name, panel] :
         {std::pair{"eventDance", level->eventDance}, std::pair{"eventSing", level->eventSing},
          std::pair{"eventPose", level->eventPose}, std::pair{"eventTwerk", level->eventTwerk}}) {
        ASSERT_TRUE(panel) << name;
        EXPECT_EQ(panel->name, name);
        EXPECT_FALSE(panel->activeSelf()) << "shown only when he stands at the spot";
    }
    UIManager* ui = UIManager::Instance.get();
    ASSERT_TRUE(ui && ui->loseMenu);
    ASSERT_TRUE(ui->loseMenu->bribeText && ui->loseMenu->reviveText);
    EXPECT_EQ(ui->loseMenu->bribeText->name, "bribeText");
    EXPECT_EQ(ui->loseMenu->reviveText->name, "reviveText");
    EXPECT_FALSE(ui->loseMenu->bribeText->activeSelf());

    auto* player = engine.FindObjectOfType<PlayerController>();
    PlayerCamMirror* mirror = player->playerCamMirror.get();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(ui->ingameMenu->playerMirror.get(), mirror);
    EXPECT_EQ(mirror->gameObject().name, "playerMirror");
    EXPECT_TRUE(mirror->transform().IsChildOf(&ui->mirror->transform()));
    // The two lists run in parallel: entry i of mirror is the copy of entry i of playerModel.
    // Equal sizes keep the loop below within both lists, and the check for an empty one keeps it
    // from passing without comparing anything.
    ASSERT_EQ(mirror->playerModel.size(), mirror->mirror.size());
    ASSERT_FALSE(mirror->mirror.empty());
    // No frame is stepped after this, so the copy has to follow within the call itself.
    player->PutOnWearable(Item::Top);
    // The copy's own flag is compared with the player piece's effective state. A piece whose own
    // flag is on but whose parent is off counts as hidden, and its copy must be switched off.
    for (size_t i = 0; i < mirror->mirror.size(); ++i)
        EXPECT_EQ(mirror->mirror[i]->activeSelf(), mirror->playerModel[i]->activeInHierarchy())
            << mirror->playerModel[i]->name;
}

// The reload key rebuilds the events' panels from their files: the level manager shows the new
// ones, and what code adds to a panel (the song's controllers and note template, the race's
// controller, the pop-ups beside the panels) is there again.
TEST_F(LevelSceneTest, TheReloadKeyRebuildsTheEventPanelsWithWhatCodeAdds) {
    LevelManager* level = LevelManager::Existing();
    ASSERT_NE(level, nullptr);
    // These copies do not keep the panels alive. Once a panel is destroyed its Ref tests false,
    // which is how the check after the reload tells that the old ones are gone.
    const Ref<SceneObject> oldSing = level->eventSing, oldTwerk = level->eventTwerk;
    const Ref<SceneObject> oldPose = level->eventPose, oldDance = level->eventDance;
    ASSERT_TRUE(oldSing && oldTwerk && oldPose && oldDance);
    EXPECT_GT(SceneFiles::Library().ReloadInPlace(engine), 0);
    // One frame passes before the old and new panels are looked at.
    engine.Step(1.f / 60);
    // The condition is true if even one of the four old panels is still alive, so all of them must
    // be gone.
    EXPECT_FALSE(oldSing || oldTwerk || oldPose || oldDance);
    ASSERT_TRUE(level->eventDance && level->eventSing && level->eventPose && level->eventTwerk);
    EXPECT_FALSE(level->eventSing->activeSelf());
    // Each with its music, once.
    for (const Ref<SceneObject>& panel :
         {level->eventDance, level->eventSing, level->eventPose, level->eventTwerk}) {
        // Counts direct children only. A result of 0 means the rebuilt panel lost its music, and 2
        // means it was added twice.
        int music = 0;
        for (Transform* child : panel->transform().children())
            music += child->gameObject().name == "music" ? 1 : 0;
        EXPECT_EQ(music, 1) << panel->name;
    }

    // Fetched through the manager's field after the reload, so this is the new panel's component
    // and not one from the destroyed panel.
    auto* song = level->eventSing->GetComponent<EventSing>();
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(song->noteObjectTemplate);
    ASSERT_TRUE(song->hitCircleAnimator && song->singCircle && song->tutorialNote);
    EXPECT_TRUE(song->hitCircleAnimator->runtimeAnimatorController());
    EXPECT_TRUE(song->singCircle->runtimeAnimatorController());
    // The link back must name the new controller; one left from before the reload would point to
    // the destroyed panel's.
    EXPECT_EQ(song->tutorialNote->eventSing.get(), song);

    auto* race = level->eventTwerk->GetComponent<EventTwerk>();
    ASSERT_NE(race, nullptr);
    EXPECT_TRUE(race->screenButton && race->playerProgressFill && race->tutorialHand);
    ASSERT_TRUE(race->celebrationPopUp && race->failedPopUp);
    // The race's pop-ups hang under a holder object of their own, unlike the photoshoot's below.
    EXPECT_EQ(race->celebrationPopUp->transform().parent()->gameObject().name, "eventTwerkPopUps");

    auto* poser = level->eventPose->GetComponent<EventPoser>();
    ASSERT_NE(poser, nullptr);
    ASSERT_TRUE(poser->celebrationPopUp && poser->failedPopUp);
    // Same parent as the panel, so the pop-up is its sibling and is not hidden when the panel is
    // switched off.
    EXPECT_EQ(poser->celebrationPopUp->transform().parent(),
              level->eventPose->transform().parent());
}

}  // namespace
