// The four events' panels are files: built as the level scenes build them, each must make the
// very tree its C++ builder made before the layout moved to its file (EventDance.tree.json and
// the others, written from the builders' trees through the same dump), with what stays code (the
// song's notes and animators' controllers, the photographer's camera, the race's controller)
// put in by code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/events/EventPanels.h"
#include "game/events/EventPoser.h"
#include "game/events/EventSing.h"
#include "game/events/EventTwerk.h"
#include "game/events/NoteObject.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneDump.h"
#include "tests/content/scene/SavedTrees.h"
#include "tests/support/FreshEngineTest.h"

namespace {
using SavedTrees::Golden;
using SavedTrees::Tree;

class EventPanelsFileTest : public FreshEngineTest {};

void Check(const std::string& name, const SceneObject& root) {
    SCOPED_TRACE(name);
    const std::string want = Golden(name + ".tree.json");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(Tree(root), want);
}

TEST_F(EventPanelsFileTest, FilesBuildTheTreesTheBuildersMade) {
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    SceneObject* dance = EventPanels::Dance(*canvas);
    SceneObject* sing = EventPanels::Sing(*canvas);
    SceneObject* pose = EventPanels::Pose(*canvas);
    SceneObject* twerk = EventPanels::Twerk(*canvas);
    ASSERT_NE(dance, nullptr);
    ASSERT_NE(sing, nullptr);
    ASSERT_NE(pose, nullptr);
    ASSERT_NE(twerk, nullptr);
    Check("EventDance", *dance);
    Check("EventSing", *sing);
    Check("EventPose", *pose);
    auto* poser = pose->GetComponent<EventPoser>();
    ASSERT_NE(poser, nullptr);
    ASSERT_TRUE(poser->celebrationPopUp && poser->failedPopUp);
    Check("EventPoseCelebration", *poser->celebrationPopUp);
    Check("EventPoseFailed", *poser->failedPopUp);
    Check("EventTwerk", *twerk);
    auto* race = twerk->GetComponent<EventTwerk>();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->celebrationPopUp);
    Check("EventTwerkPopUps", race->celebrationPopUp->transform().parent()->gameObject());
}

// A spawned note is the note's file built onto the template's clone: the same picture as the
// tutorial's note (which the builder's tree holds), tied to its song and animated.
TEST_F(EventPanelsFileTest, SpawnedNotesAreTheTutorialNotesTemplate) {
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    SceneObject* panel = EventPanels::Sing(*canvas);
    ASSERT_NE(panel, nullptr);
    auto* song = panel->GetComponent<EventSing>();
    ASSERT_TRUE(song && song->noteObjectTemplate && song->tutorialNote && song->noteParent);
    SceneObject* spawned =
        engine->Instantiate(song->noteObjectTemplate, &song->noteParent->transform());
    auto* note = spawned->GetComponent<NoteObject>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->eventSing.get(), song);
    ASSERT_TRUE(note->noteAnim);
    EXPECT_TRUE(note->noteAnim->runtimeAnimatorController());
    EXPECT_TRUE(song->tutorialNote->noteAnim->runtimeAnimatorController());
    EXPECT_EQ(spawned->name, "noteObjectTemplate(Clone)");
    EXPECT_EQ(Tree(note->noteAnim->gameObject()), Tree(song->tutorialNote->noteAnim->gameObject()));
    EXPECT_TRUE(song->hitCircleAnimator->runtimeAnimatorController());
    EXPECT_TRUE(song->singCircle->runtimeAnimatorController());
}
}  // namespace
