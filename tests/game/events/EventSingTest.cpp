// The singing rhythm event on a small panel of its own: difficulty by level, the tutorial tap,
// hits, errors, misses and the one verdict the level manager hears.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/events/EventSing.h"
#include "game/events/NoteAnimationEvent.h"
#include "game/events/NoteObject.h"
#include "game/events/NoteScroller.h"
#include "game/events/PopUpText.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/runway/PlayerFixture.h"
#include "tests/support/LogSearch.h"

using namespace runwaytest;

namespace {

// Canvas units, at the reference screen (one unit per pixel): the circle's trigger box is 100
// wide at x 0, a note's 60, so a note is in the circle while its centre is within 80 of 0.
constexpr float kCircle = 100;
constexpr float kNote = 60;
constexpr float kReach = (kCircle + kNote) / 2;

std::shared_ptr<AnimatorController> NoteController() {
    auto c = AnimatorController::Create("TestNote");
    c->AddState("Idle", 1, true);
    c->AddState("Correct", 0.2f).AddEvent(1, "DestroyNote");
    c->AddState("Drop", 0.2f).AddEvent(1, "DestroyNote");
    c->AddAnyStateTransition("Correct").WhenTrigger("Correct");
    c->AddAnyStateTransition("Drop").WhenTrigger("Drop");
    return c;
}

std::shared_ptr<AnimatorController> CircleController(const char* trigger) {
    auto c = AnimatorController::Create(std::string("TestCircle") + trigger);
    c->AddState("Idle", 1, true);
    c->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    return c;
}

std::shared_ptr<AnimatorController> SingerController() {
    auto c = AnimatorController::Create("TestSinger");
    c->AddState("Idle", 1, true);
    for (const char* s : {"EventSingGood", "EventSingBad"}) {
        c->AddState(s, 1, true);
        c->AddAnyStateTransition(s).WhenTrigger(s);
    }
    return c;
}

RectTransform* UiBox(SceneObject* parent, const std::string& name, float x, float size) {
    SceneObject* o = SceneObject::Create(name, &parent->transform());
    auto* r = o->AddComponent<RectTransform>();
    r->SetSizeDelta({size, size});
    r->SetAnchoredPosition({x, 0});
    return r;
}

void BuildNote(SceneObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({kNote, kNote});
    root.AddComponent<BoxCollider2D>();
    root.AddComponent<Rigidbody2D>();
    auto* note = root.AddComponent<NoteObject>();
    SceneObject* picture = &UiBox(&root, "noteAnim", 0, kNote)->gameObject();
    note->noteAnim = picture->AddComponent<Animator>(NoteController());
    picture->AddComponent<NoteAnimationEvent>();
}

class EventSingTest : public RunwayTest {
  protected:
    // The managers, the player with his microphone, a singing rival and the hidden panel.
    void BuildSong(int levelIndex, std::function<void(EventSing&)> author = {}) {
        GameData::level = levelIndex;
        BuildScene();
        Engine& e = *engine;
        e.BeginConstruction();
        rival = e.CreateObject("rival")->AddComponent<RivalController>();
        rival->rivalAnimator = rival->gameObject().AddComponent<Animator>(SingerController());
        rival->microphone = SceneObject::Create("microphone", &rival->transform());
        rival->microphone->SetActive(false);
        game->rival = rival;
        p.controller->microphone = SceneObject::Create("microphone", &p.model->transform());
        p.controller->microphone->SetActive(false);

        SceneObject* canvas = e.CreateObject("SongCanvas");
        canvas->AddComponent<Canvas>();
        panel = SceneObject::Create("eventSing", &canvas->transform());
        panel->AddComponent<RectTransform>()->Stretch();
        song = panel->AddComponent<EventSing>();
        circle = &UiBox(panel, "hitCircleAnimator", 0, kCircle)->gameObject();
        circle->tag = NoteObject::kActivatorTag;
        circle->AddComponent<BoxCollider2D>();
        song->hitCircleAnimator = circle->AddComponent<Animator>(CircleController("Hit"));
        song->singCircle = UiBox(panel, "singCircle", 0, 200)
                               ->gameObject()
                               .AddComponent<Animator>(CircleController("Tap"));
        row = &UiBox(panel, "noteParent", 0, 10)->gameObject();
        song->noteParent = row;
        song->noteScroller = row->AddComponent<NoteScroller>();
        song->noteObjectTemplate = Template{"noteObjectTemplate", BuildNote};
        song->sparkles =
            SceneObject::Create("sparkles", &panel->transform())->AddComponent<ParticleSystem>();
        for (auto [field, name] : {std::pair{&song->singCorrectFeedback, "singCorrectFeedback"},
                                   std::pair{&song->singIncorrectFeedback, "singIncorrectFeedback"},
                                   std::pair{&song->missFeedback, "missFeedback"}}) {
            SceneObject* o = SceneObject::Create(name, &panel->transform());
            auto* pop = o->AddComponent<PopUpText>();
            pop->popUpText = o->AddComponent<Text>();
            pop->popUpStrings = {"a", "b"};
            pop->animCurve = AnimationCurve::Linear(0, 1, 1, 1);
            o->SetActive(false);
            *field = o;
        }
        SceneObject* tutorial = SceneObject::Create("tutorialNote", &panel->transform());
        BuildNote(*tutorial);
        tutorial->SetActive(false);
        song->tutorialNote = tutorial->GetComponent<NoteObject>();
        song->tutorialNote->eventSing = song;
        for (auto [field, name] : {std::pair{&song->tutorialHighlight, "tutorialHighlight"},
                                   std::pair{&song->tutorialText, "tutorialText"},
                                   std::pair{&song->tutorialFinger, "tutorialFinger"}}) {
            *field = SceneObject::Create(name, &panel->transform());
            (*field)->SetActive(false);
        }
        // Evenly spaced notes unless a test says otherwise; the first 300 right of the circle.
        song->startSpawnDistance = 300;
        song->minSpawnDistance = song->maxSpawnDistance = 250;
        if (author) author(*song);
        panel->SetActive(false);
        e.EndConstruction();
        Frames(1);
    }

    // The level manager shows the panel; its first frame spawns the notes.
    void Show() {
        panel->SetActive(true);
        Frames(1);
    }
    // Shown, and on a level without the tutorial, until the song runs.
    void StartSong() {
        Show();
        for (int i = 0; i < 30 && !song->playing; ++i) Frames(1);
        ASSERT_TRUE(song->playing);
    }

    void Tap() {
        Input::FeedPress({50, 50});
        Input::FeedRelease({50, 50});
        Frames(1);
    }

    // Plays to the end of the row: taps once for each note of `toHit` (by spawn index) while
    // it is in the circle, and lets every other note through.
    void PlayThrough(std::set<int> toHit, int maxFrames = 2000) {
        std::vector<Ref<NoteObject>> spawned = song->notes;
        for (int f = 0; f < maxFrames; ++f) {
            bool tap = false;
            for (int i : toHit)
                if (NoteObject* n = spawned[static_cast<size_t>(i)].get())
                    if (n->canBePressed && !n->hit) tap = true;
            if (tap)
                Tap();
            else
                Frames(1);
            bool left = false;
            for (const Ref<NoteObject>& n : spawned)
                if (n && !n->hit && n->transform().parent() == &row->transform()) left = true;
            if (!left) break;
        }
        Frames(20);
    }

    float NoteX(NoteObject* n) const {
        const Rect r = n->gameObject().GetComponent<RectTransform>()->GetWorldRect();
        return r.x + r.width / 2 - circle->GetComponent<RectTransform>()->GetWorldRect().x -
               kCircle / 2;
    }

    static int LogCount(std::string_view fragment) { return LogSearch::Count(fragment); }
    int Cleared() const { return LogCount("Cleared level_"); }
    int Failed() const { return LogCount("Failed level_"); }

    RivalController* rival = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* circle = nullptr;
    SceneObject* row = nullptr;
    EventSing* song = nullptr;
};

TEST_F(EventSingTest, DifficultyAndTutorialFollowTheLevel) {
    struct Case {
        int level;
        int notes;
        float minGap;
        float speed;
        float firstNote;
        bool tutorial;
    };
    const Case cases[] = {
        {0, 10, 150, 250, -178, true},  {4, 10, 150, 250, -178, true},
        {5, 10, 150, 250, -178, false}, {6, 12, 100, 300, 50, false},
        {9, 12, 100, 300, 50, false},   {10, 14, 50, 350, 50, false},
        {23, 14, 50, 350, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TearDown();
        SetUp();
        BuildSong(c.level, [](EventSing& s) {
            // The authored values of the game's panel.
            s.startSpawnDistance = -178;
            s.startSpawnDistanceHarderLevels = 50;
            s.minSpawnDistance = 150;
            s.maxSpawnDistance = 300;
        });
        Show();
        EXPECT_EQ(song->notesAmount, c.notes);
        EXPECT_EQ(song->minSpawnDistance, c.minGap);
        EXPECT_EQ(song->maxSpawnDistance, 300.f);
        EXPECT_EQ(song->noteScroller->noteSpeed, c.speed);
        ASSERT_EQ(song->notes.size(), static_cast<size_t>(c.notes));
        EXPECT_FLOAT_EQ(song->notes[0]->transform().localPosition().x, c.firstNote);
        for (size_t i = 1; i < song->notes.size(); ++i) {
            const float gap = song->notes[i]->transform().localPosition().x -
                              song->notes[i - 1]->transform().localPosition().x;
            EXPECT_GE(gap, c.minGap);
            EXPECT_LE(gap, 300.f);
            EXPECT_FALSE(song->notes[i - 1]->lastNote);
        }
        EXPECT_TRUE(song->notes.back()->lastNote);
        EXPECT_EQ(song->singTutorial, c.tutorial);
        EXPECT_EQ(song->tutorialText->activeSelf(), c.tutorial);
        EXPECT_EQ(song->tutorialNote->gameObject().activeSelf(), c.tutorial);
        // Both singers hold their microphones and start singing.
        EXPECT_TRUE(p.controller->microphone->activeSelf());
        EXPECT_TRUE(rival->microphone->activeSelf());
        EXPECT_EQ(rival->rivalAnimator->TriggerCount("EventSingGood"), 1);
    }
}

TEST_F(EventSingTest, WithoutTheTutorialTheSongStartsAQuarterSecondIn) {
    BuildSong(7);
    Show();  // the first frame: 0.02 s
    Frames(11);
    EXPECT_FALSE(song->playing);
    EXPECT_FALSE(song->noteScroller->started);
    Frames(2);
    EXPECT_TRUE(song->playing);
    EXPECT_TRUE(song->noteScroller->started);
}

TEST_F(EventSingTest, TheTutorialTapIsNotJudgedAndStartsTheSongHalfASecondLater) {
    BuildSong(2);
    Show();
    const float rowX = row->transform().position().x;
    Frames(30);
    EXPECT_FALSE(song->playing);
    EXPECT_EQ(row->transform().position().x, rowX);  // waits for the tap
    Tap();
    EXPECT_FALSE(song->singTutorial);
    EXPECT_EQ(song->errorCount, 0);
    EXPECT_FALSE(song->tutorialText->activeSelf());
    EXPECT_FALSE(song->tutorialHighlight->activeSelf());
    EXPECT_FALSE(song->tutorialFinger->activeSelf());
    EXPECT_TRUE(song->singCorrectFeedback->activeSelf());
    EXPECT_EQ(song->singCircle->TriggerCount("Tap"), 1);
    EXPECT_EQ(song->hitCircleAnimator->TriggerCount("Hit"), 1);
    Frames(23);  // 0.48 s after the tap
    EXPECT_FALSE(song->playing);
    Tap();  // still not judged: the song does not run yet
    EXPECT_EQ(song->errorCount, 0);
    Frames(2);
    EXPECT_TRUE(song->playing);
    // Its note swelled away without counting as a miss.
    Frames(20);
    EXPECT_FALSE(song->tutorialNote);
    EXPECT_EQ(song->missCount, 0);
}

// The tutorial's note sits in the circle with no song behind it: leaving the circle (here it
// is moved out) or being removed is never a miss.
TEST_F(EventSingTest, TheTutorialNoteNeverCountsAsAMiss) {
    BuildSong(1);
    Show();
    Frames(2);
    NoteObject* tutorial = song->tutorialNote.get();
    ASSERT_TRUE(tutorial->canBePressed);
    tutorial->transform().SetLocalPosition({600, 0, 0});
    Frames(2);
    EXPECT_FALSE(tutorial->canBePressed);
    EXPECT_EQ(song->missCount, 0);
    EXPECT_FALSE(song->missFeedback->activeSelf());
    EXPECT_EQ(tutorial->noteAnim->TriggerCount("Drop"), 0);
    tutorial->transform().SetLocalPosition({0, 0, 0});
    Frames(2);
    engine->Destroy(&tutorial->gameObject());
    Frames(2);
    EXPECT_EQ(song->missCount, 0);
    EXPECT_EQ(Cleared() + Failed(), 0);
}

TEST_F(EventSingTest, ThreeTapsOnAnEmptyCircleLose) {
    BuildSong(5);
    StartSong();
    for (int i = 0; i < 3; ++i) Tap();
    EXPECT_EQ(song->errorCount, 3);
    EXPECT_EQ(song->missCount, 0);
    EXPECT_FALSE(song->playing);
    EXPECT_TRUE(song->singIncorrectFeedback->activeSelf());
    EXPECT_EQ(Failed(), 1);
    Tap();  // after the verdict taps are not judged
    EXPECT_EQ(song->errorCount, 3);
    EXPECT_EQ(Cleared() + Failed(), 1);
}

TEST_F(EventSingTest, NotesLetThroughDecideTheSong) {
    struct Case {
        const char* what;
        int notes;
        std::set<int> hit;
        int misses;
        bool won;
    };
    const Case cases[] = {
        {"three notes let through, the last the third", 3, {}, 3, false},
        {"the last let through as the second miss", 3, {0}, 2, true},
        {"the last let through as the only miss", 4, {0, 1, 2}, 1, true},
        // Lost at the third miss; the notes after it still count as misses (the tap meant for the
        // last is no longer judged) but bring no second verdict.
        {"three misses before the last", 5, {4}, 5, false},
        {"every note sung", 4, {0, 1, 2, 3}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        BuildSong(5, [&](EventSing& s) { s.notesAmount = c.notes; });
        StartSong();
        PlayThrough(c.hit);
        EXPECT_EQ(song->missCount, c.misses);
        EXPECT_EQ(song->errorCount, 0);
        EXPECT_FALSE(song->playing);
        EXPECT_EQ(Cleared(), c.won ? 1 : 0);
        EXPECT_EQ(Failed(), c.won ? 0 : 1);
    }
}

TEST_F(EventSingTest, OneTapHitsEveryNoteInTheCircle) {
    // Three notes 40 apart: all in the circle at once; a fourth far behind.
    BuildSong(5, [](EventSing& s) {
        s.notesAmount = 4;
        s.minSpawnDistance = s.maxSpawnDistance = 40;
    });
    StartSong();
    std::vector<Ref<NoteObject>> spawned = song->notes;
    song->notes.back()->transform().SetLocalPosition({2000, 0, 0});
    for (int i = 0; i < 200 && !spawned[2]->canBePressed; ++i) Frames(1);
    ASSERT_TRUE(spawned[0]->canBePressed);
    ASSERT_TRUE(spawned[1]->canBePressed);
    Tap();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(spawned[static_cast<size_t>(i)]->hit) << i;
    EXPECT_EQ(song->notes.size(), 1u);
    EXPECT_EQ(song->errorCount, 0);
    EXPECT_EQ(song->hitCircleAnimator->TriggerCount("Hit"), 3);
    EXPECT_TRUE(song->playing);
    // Each hit note plays its "Correct" and is gone at its end.
    Frames(15);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(spawned[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(song->missCount, 0);
}

TEST_F(EventSingTest, HittingTheLastNoteWinsOnceAndLaterTapsAreNotJudged) {
    BuildSong(5, [](EventSing& s) { s.notesAmount = 2; });
    StartSong();
    PlayThrough({0, 1});
    EXPECT_FALSE(song->playing);
    EXPECT_EQ(Cleared(), 1);
    for (int i = 0; i < 4; ++i) Tap();
    EXPECT_EQ(song->errorCount, 0);
    EXPECT_FALSE(song->singIncorrectFeedback->activeSelf());
    EXPECT_EQ(Cleared(), 1);
    EXPECT_EQ(Failed(), 0);
}

// A tap while one note is in the circle and another is still on its way hits only the first.
TEST_F(EventSingTest, ATapHitsOnlyTheNotesInTheCircle) {
    BuildSong(5, [](EventSing& s) { s.notesAmount = 3; });
    StartSong();
    std::vector<Ref<NoteObject>> spawned = song->notes;
    for (int i = 0; i < 200 && !spawned[0]->canBePressed; ++i) Frames(1);
    EXPECT_LE(NoteX(spawned[0].get()), kReach + 6);
    Tap();
    EXPECT_TRUE(spawned[0]->hit);
    EXPECT_FALSE(spawned[1]->hit);
    EXPECT_EQ(song->notes.size(), 2u);
    // The hit note left the row where it stood.
    EXPECT_EQ(spawned[0]->transform().parent(), &song->transform());
    EXPECT_EQ(p.anim->TriggerCount("EventSingBad"), 0);
}

// Without notes (none authored, or no template to make them) the song cannot be lost or won by
// playing: it is logged and counts as sung, so the run goes on.
TEST_F(EventSingTest, ASongWithoutNotesCountsAsSung) {
    for (bool noTemplate : {false, true}) {
        SCOPED_TRACE(noTemplate ? "no template" : "no notes");
        TearDown();
        SetUp();
        BuildSong(5, [&](EventSing& s) {
            if (noTemplate)
                s.noteObjectTemplate = {};
            else
                s.notesAmount = 0;
        });
        Show();
        Frames(20);
        EXPECT_TRUE(song->notes.empty());
        EXPECT_FALSE(song->playing);
        EXPECT_EQ(Cleared(), 1);
        EXPECT_GE(LogCount("EventSing 'eventSing' has no"), 1);
    }
}

TEST_F(EventSingTest, TheRowMovesAsOne) {
    BuildSong(5);
    StartSong();
    std::vector<Vector3> local;
    for (const Ref<NoteObject>& n : song->notes) local.push_back(n->transform().localPosition());
    const Vector3 start = row->transform().position();
    const float circleX = circle->transform().position().x;
    Frames(10);
    const Vector3 now = row->transform().position();
    EXPECT_NEAR(now.x, start.x - 250 * 0.02f * 10, 1e-3f);
    EXPECT_EQ(now.y, start.y);
    EXPECT_EQ(now.z, start.z);
    for (size_t i = 0; i < local.size(); ++i)
        EXPECT_EQ(song->notes[i]->transform().localPosition().x, local[i].x) << i;
    EXPECT_EQ(circle->transform().position().x, circleX);
}

}  // namespace
