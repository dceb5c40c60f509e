// The singing event's panel as the level scenes build it: every piece the song refers to is
// there, named after its field and wired, and its notes come with the motions that end them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/events/EventPanels.h"
#include "game/events/EventSing.h"
#include "game/events/NoteAnimationEvent.h"
#include "game/events/NoteObject.h"
#include "game/events/NoteScroller.h"
#include "game/events/PopUpText.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/ProcessTest.h"

namespace {

class SingPanelTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        engine.BeginConstruction();
        SceneObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = EventPanels::Sing(*canvas);
        engine.EndConstruction();
        song = panel->GetComponent<EventSing>();
    }

    static float CanvasX(const SceneObject& o) {
        return o.GetComponent<RectTransform>()->anchoredPosition().x;
    }

    Engine engine;
    SceneObject* panel = nullptr;
    EventSing* song = nullptr;
};

TEST_F(SingPanelTest, HoldsItsNamedWiredPieces) {
    EXPECT_EQ(panel->name, "eventSing");
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(song);
    const std::vector<std::pair<SceneObject*, const char*>> pieces = {
        {song->noteScroller ? &song->noteScroller->gameObject() : nullptr, "noteParent"},
        {song->noteParent.get(), "noteParent"},
        {song->singCircle ? &song->singCircle->gameObject() : nullptr, "singCircle"},
        {song->hitCircleAnimator ? &song->hitCircleAnimator->gameObject() : nullptr,
         "hitCircleAnimator"},
        {song->singCorrectFeedback.get(), "singCorrectFeedback"},
        {song->singIncorrectFeedback.get(), "singIncorrectFeedback"},
        {song->missFeedback.get(), "missFeedback"},
        {song->sparkles ? &song->sparkles->gameObject() : nullptr, "sparkles"},
        {song->tutorialNote ? &song->tutorialNote->gameObject() : nullptr, "tutorialNote"},
        {song->tutorialHighlight.get(), "tutorialHighlight"},
        {song->tutorialText.get(), "tutorialText"},
        {song->tutorialFinger.get(), "tutorialFinger"},
    };
    for (const auto& [object, name] : pieces) {
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->name, name);
        EXPECT_TRUE(object->transform().IsChildOf(&panel->transform())) << name;
    }
    // The authored values.
    EXPECT_EQ(song->notesAmount, 10);
    EXPECT_EQ(song->startSpawnDistance, -178.f);
    EXPECT_EQ(song->startSpawnDistanceHarderLevels, 50.f);
    EXPECT_EQ(song->minSpawnDistance, 150.f);
    EXPECT_EQ(song->maxSpawnDistance, 300.f);
    EXPECT_EQ(song->noteObjectTemplate.name, "noteObjectTemplate");

    // The circle catches notes; the feedback pops up a text of its own.
    SceneObject& circle = song->hitCircleAnimator->gameObject();
    EXPECT_EQ(circle.tag, "NoteActivator");
    EXPECT_TRUE(circle.GetComponent<BoxCollider2D>());
    for (SceneObject* f : {song->singCorrectFeedback.get(), song->singIncorrectFeedback.get(),
                           song->missFeedback.get()}) {
        auto* pop = f->GetComponent<PopUpText>();
        ASSERT_TRUE(pop) << f->name;
        EXPECT_TRUE(pop->popUpText) << f->name;
        EXPECT_GE(pop->popUpStrings.size(), 2u) << f->name;
        EXPECT_FALSE(f->activeSelf()) << f->name;
    }
    EXPECT_EQ(
        song->tutorialText->transform().Find("caption")->gameObject().GetComponent<Text>()->text,
        "Tap when the note is in the circle!");
    for (SceneObject* t : {song->tutorialHighlight.get(), song->tutorialText.get(),
                           song->tutorialFinger.get(), &song->tutorialNote->gameObject()})
        EXPECT_FALSE(t->activeSelf()) << t->name;
}

// The template's note has a body and a box for the circle, and an animated picture whose two
// last motions end by removing it; the tutorial's note is built the same way.
TEST_F(SingPanelTest, NotesEndTheirOwnAnimations) {
    SceneObject* spawned =
        engine.Instantiate(song->noteObjectTemplate, &song->noteParent->transform());
    for (SceneObject* note : {spawned, &song->tutorialNote->gameObject()}) {
        SCOPED_TRACE(note->name);
        auto* n = note->GetComponent<NoteObject>();
        ASSERT_TRUE(n);
        EXPECT_TRUE(note->GetComponent<BoxCollider2D>());
        EXPECT_TRUE(note->GetComponent<Rigidbody2D>());
        ASSERT_TRUE(n->noteAnim);
        SceneObject& picture = n->noteAnim->gameObject();
        EXPECT_EQ(picture.name, "noteAnim");
        EXPECT_EQ(picture.transform().parent(), &note->transform());
        EXPECT_TRUE(picture.GetComponent<NoteAnimationEvent>());
        const auto& controller = *n->noteAnim->runtimeAnimatorController();
        for (const char* state : {"Correct", "Drop"}) {
            const AnimatorState* s = controller.FindState(state);
            ASSERT_TRUE(s) << state;
            ASSERT_FALSE(s->events.empty()) << state;
            EXPECT_EQ(s->events.back().functionName, "DestroyNote");
            EXPECT_EQ(s->events.back().time, 1.f);
        }
    }
}

// The first note starts right of the circle and reaches it after a lead-in of a second or two
// at every difficulty.
TEST_F(SingPanelTest, TheFirstNoteComesInFromTheRight) {
    const float circleX = CanvasX(song->hitCircleAnimator->gameObject());
    const float rowX = CanvasX(*song->noteParent);
    struct Row {
        float firstNote, speed;
    };
    for (Row r :
         {Row{song->startSpawnDistance, 250}, Row{song->startSpawnDistanceHarderLevels, 300},
          Row{song->startSpawnDistanceHarderLevels, 350}}) {
        const float lead = (rowX + r.firstNote - circleX) / r.speed;
        EXPECT_GT(lead, 1.f);
        EXPECT_LT(lead, 2.5f);
    }
    EXPECT_LT(circleX, 0.f);  // the left half, so the row has the screen to come in
}

}  // namespace
