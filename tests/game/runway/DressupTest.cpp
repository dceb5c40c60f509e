// The dress-up model following the saved pieces: garments per slot, the one-way body swaps, the
// "EventIdle" rules, the shoulder fitting, the jewellery, and saves naming pieces it lacks.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/boot/GameProcess.h"
#include "game/runway/Dressup.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/support/FreshEngineTest.h"

namespace {

// Saved indices 0 to 3 name a garment, so kPieces itself is the first index past the end. The
// tests use pieces up to 3 by literal, so a smaller value would break them.
constexpr int kPieces = 4;

// Tests write the static saved pieces in GameData, step the engine and read the model back. The
// engine owns the scene that d points into, so a test that replaces the engine must call Build
// again before it uses d or the helpers that read it.
class DressupTest : public FreshEngineTest {
  protected:
    // A model with kPieces garments a slot and `jewels` pairs of jewellery, built as the content
    // authors it: male parts shown, drag parts and garments hidden.
    Dressup& Build(int jewels = kPieces) {
        SceneObject* root = engine->CreateObject("model");
        d = root->AddComponent<Dressup>();
        d->muscularShoulderOffset = 0.05f;
        auto controller = AnimatorController::Create("Model");
        controller->AddState("Idle", 1, true);
        controller->AddState("EventIdle", 1, true);
        controller->AddAnyStateTransition("EventIdle").WhenTrigger("EventIdle");
        d->anim = engine->CreateObject("anim", &root->transform())
                      ->AddComponent<Animator>(std::move(controller));
        // The two shoulders mirror each other on x, so pushing them outward adds the offset on the
        // right and subtracts it on the left.
        auto shoulder = [&](const char* name, float x) {
            auto* c =
                engine->CreateObject(name, &root->transform())->AddComponent<PositionConstraint>();
            c->weight = 0;
            c->translationAtRest = {x, 1.4f, 0};
            return c;
        };
        d->rightShoulder = shoulder("rightShoulder", 0.2f);
        d->leftShoulder = shoulder("leftShoulder", -0.2f);
        auto part = [&](const std::string& name, bool shown) {
            SceneObject* o = engine->CreateObject(name, &root->transform());
            o->SetActive(shown);
            return o;
        };
        d->maleBody = {part("maleFace", true), part("maleTorso", true), part("maleLegs", true)};
        // Both body lists share the order face, torso, legs. The face has no drag part, so its
        // null entry keeps the torso at 1 and the legs at 2, and the model has to cope with a null
        // there.
        d->dragBody = {nullptr, part("dragTorso", false), part("dragLegs", false)};
        d->maleHair = part("maleHair", true);
        // Garments are pushed in index order, so a saved piece i matches position i in its list
        // and the number in the object's name.
        for (auto [list, key] : {std::pair{&d->hairList, "hair"},
                                 {&d->makeupList, "makeup"},
                                 {&d->topList, "top"},
                                 {&d->skirtList, "skirt"},
                                 {&d->heelList, "heel"}})
            for (int i = 0; i < kPieces; ++i) list->push_back(part(key + std::to_string(i), false));
        // A count below kPieces leaves the higher make-up indices without jewellery.
        for (int i = 0; i < jewels; ++i)
            d->jewelryList.push_back(part("jewel" + std::to_string(i), false));
        return *d;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.f / 60);
    }
    // Returns the indices of all active entries, skipping nulls. Comparing the result with {2}
    // therefore proves both that piece 2 shows and that no other piece does.
    static std::vector<int> Shown(const std::vector<Ref<SceneObject>>& list) {
        std::vector<int> out;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
    // The count is cumulative, so tests compare it with an earlier total instead of expecting it
    // to restart.
    int EventIdles() const { return d->anim->TriggerCount("EventIdle"); }
    // Counts warnings from any source in the log, so an unrelated one also upsets a test that
    // expects exactly one.
    static int Warnings() {
        int n = 0;
        for (const LogLine& l : Log::Lines()) n += l.level == LogLevel::Warning;
        return n;
    }

    Dressup* d = nullptr;
};

// One garment slot as data, so a test can loop over all five. The saved index is reached through a
// plain pointer because it is static, while the list and current index are member pointers that
// need a model, as in m.*s.list.
struct Slot {
    const char* name;
    int32_t* saved;
    std::vector<Ref<SceneObject>> Dressup::*list;
    int Dressup::*current;
};
const Slot kSlots[] = {
    {"hair", &GameData::hair, &Dressup::hairList, &Dressup::hairCurrent},
    {"makeup", &GameData::makeup, &Dressup::makeupList, &Dressup::makeupCurrent},
    {"top", &GameData::top, &Dressup::topList, &Dressup::topCurrent},
    {"skirt", &GameData::skirt, &Dressup::skirtList, &Dressup::skirtCurrent},
    {"heel", &GameData::heel, &Dressup::heelList, &Dressup::heelCurrent},
};

TEST_F(DressupTest, ANewPieceReplacesTheOldOneOnTheNextFrameAndMinusOneTakesItOff) {
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.name);
        // Body swaps are one-way, so each slot needs a new model as well as reset state. Saved
        // pieces are set after the reset, not before.
        GameProcess::Reset();
        engine = std::make_unique<Engine>();
        Dressup& m = Build();
        *s.saved = 0;
        Frames(1);
        EXPECT_EQ(Shown(m.*s.list), std::vector<int>{0});
        *s.saved = 2;
        Frames(1);
        EXPECT_EQ(Shown(m.*s.list), std::vector<int>{2}) << "0 hidden and 2 shown in one frame";
        EXPECT_EQ(m.*s.current, 2);
        *s.saved = -1;
        Frames(1);
        EXPECT_TRUE(Shown(m.*s.list).empty());
        EXPECT_EQ(m.*s.current, -1);
        // Catches a slot wired to the wrong list, which would show a garment under another name.
        for (const Slot& other : kSlots)
            if (&other != &s) {
                EXPECT_TRUE(Shown(m.*other.list).empty()) << other.name;
            }
    }
}

TEST_F(DressupTest, TheModelStartsMaleWithTheShouldersOutAndAnyTopSwapsTheTorsoForGood) {
    Dressup& m = Build();
    // Two frames prove that the offset is taken from the start position: 0.2 + 0.05 stays 0.25,
    // where adding it again each frame would give 0.3.
    Frames(2);
    EXPECT_TRUE(Shown(m.maleBody[1]));
    EXPECT_FALSE(Shown(m.dragBody[1]));
    EXPECT_EQ(m.rightShoulderStartPos, (Vector3{0.2f, 1.4f, 0}));
    EXPECT_EQ(m.leftShoulderStartPos, (Vector3{-0.2f, 1.4f, 0}));
    EXPECT_EQ(m.rightShoulder->translationAtRest, (Vector3{0.25f, 1.4f, 0}));
    EXPECT_EQ(m.leftShoulder->translationAtRest, (Vector3{-0.25f, 1.4f, 0}));

    GameData::top = 3;
    Frames(1);
    EXPECT_FALSE(Shown(m.maleBody[1]));
    EXPECT_TRUE(Shown(m.dragBody[1]));
    // The current torso is 1 although the top is 3, so it does not hold the garment's index.
    EXPECT_EQ(m.torsoCurrent, 1);
    EXPECT_EQ(m.rightShoulder->translationAtRest, m.rightShoulderStartPos);
    EXPECT_EQ(m.leftShoulder->translationAtRest, m.leftShoulderStartPos);

    GameData::top = -1;
    Frames(2);
    EXPECT_FALSE(Shown(m.maleBody[1])) << "the male torso does not come back";
    EXPECT_TRUE(Shown(m.dragBody[1]));
    EXPECT_EQ(m.rightShoulder->translationAtRest, m.rightShoulderStartPos);
}

TEST_F(DressupTest, ASkirtSwapsTheLegsWithOneEventIdleAndHeelsFireItEveryFrame) {
    Dressup& m = Build();
    Frames(1);
    EXPECT_EQ(EventIdles(), 0);
    GameData::skirt = 1;
    // The skirt stays on for four frames but the trigger fires once, because it belongs to the leg
    // swap and not to wearing the skirt.
    Frames(4);
    EXPECT_EQ(EventIdles(), 1);
    EXPECT_FALSE(Shown(m.maleBody[2]));
    EXPECT_TRUE(Shown(m.dragBody[2]));
    EXPECT_EQ(m.legCurrent, 1);
    EXPECT_EQ(m.anim->GetCurrentStateName(), "EventIdle");

    GameData::heel = 0;
    Frames(3);
    // One from the leg swap plus one for each of three frames in heels makes 4.
    EXPECT_EQ(EventIdles(), 4);
    GameData::heel = -1;
    GameData::skirt = -1;
    Frames(3);
    EXPECT_EQ(EventIdles(), 4) << "no heels, and the legs are swapped already";
    EXPECT_FALSE(Shown(m.maleBody[2])) << "the male legs do not come back";
    EXPECT_TRUE(Shown(m.dragBody[2]));
}

TEST_F(DressupTest, HeelsWithoutASkirtFireEventIdleEveryFrameAndLeaveTheLegs) {
    Dressup& m = Build();
    GameData::heel = 2;
    Frames(1);  // the first frame's set-up looks too
    // The first frame may fire more than once, so its total is taken as the base and only the four
    // later frames are counted exactly.
    const int first = EventIdles();
    EXPECT_GE(first, 1);
    Frames(4);
    EXPECT_EQ(EventIdles(), first + 4);
    EXPECT_TRUE(Shown(m.maleBody[2]));
    EXPECT_EQ(m.legCurrent, 0);
}

TEST_F(DressupTest, HisOwnHairHidesUnderAWigAndForGoodOnceTheFaceIsMadeUp) {
    Dressup& m = Build();
    Frames(1);
    EXPECT_TRUE(Shown(m.maleHair));
    // A wig hides his hair only while it is worn, whereas make-up hides it through the latched
    // face swap. The steps below take each off again to tell the two apart.
    GameData::hair = 3;
    Frames(1);
    EXPECT_FALSE(Shown(m.maleHair)) << "a wig over his hair";
    GameData::hair = -1;
    Frames(1);
    EXPECT_TRUE(Shown(m.maleHair)) << "the wig taken off";
    GameData::makeup = 0;
    Frames(1);
    EXPECT_FALSE(Shown(m.maleHair));
    GameData::makeup = -1;
    Frames(1);
    EXPECT_FALSE(Shown(m.maleHair)) << "the made-up face stays, and his hair with it";
}

TEST_F(DressupTest, MakeUpSwapsTheFaceOnceAndBringsItsJewellery) {
    Dressup& m = Build();
    GameData::makeup = 3;
    Frames(1);
    // Jewellery is picked by the make-up's own index, so make-up 3 brings pair 3.
    EXPECT_EQ(Shown(m.jewelryList), std::vector<int>{3});
    EXPECT_EQ(m.jewelryCurrent, 3);
    EXPECT_FALSE(Shown(m.maleBody[0]));
    EXPECT_EQ(m.faceCurrent, 3);

    GameData::makeup = 1;
    Frames(1);
    EXPECT_EQ(Shown(m.jewelryList), std::vector<int>{1});
    EXPECT_EQ(m.faceCurrent, 3) << "the face swap is latched with the first make-up";

    GameData::makeup = -1;
    Frames(2);
    EXPECT_EQ(Shown(m.jewelryList), std::vector<int>{1}) << "no make-up leaves the jewellery";
    EXPECT_FALSE(Shown(m.maleBody[0])) << "the male face does not come back";
}

// A damaged or hand-edited save can name a piece the model has no garment for.
TEST_F(DressupTest, ASavedPieceOutsideItsListShowsNothingAndWarnsOnce) {
    // The values sit just past the end, far past it, just below the -1 that means nothing worn,
    // and at both integer limits. -1 itself is left out because it is a valid choice.
    for (int bad : {kPieces, 99, -2, INT_MIN, INT_MAX}) {
        for (const Slot& s : kSlots) {
            SCOPED_TRACE(std::string(s.name) + " " + std::to_string(bad));
            GameProcess::Reset();
            // Each of the 25 combinations expects exactly one warning, so lines from the previous
            // run must go first.
            Log::Clear();
            engine = std::make_unique<Engine>();
            Dressup& m = Build();
            *s.saved = 1;
            // A good piece goes on first, so the bad index has something to take off and, for
            // make-up, jewellery to leave in place.
            Frames(1);
            *s.saved = bad;
            // Ten frames with the same bad index must still give a single warning, not one a
            // frame.
            Frames(10);
            EXPECT_TRUE(Shown(m.*s.list).empty());
            EXPECT_EQ(m.*s.current, -1);
            EXPECT_EQ(Warnings(), 1);
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no garment " + std::to_string(bad)));
            if (s.saved == &GameData::makeup) {
                EXPECT_EQ(Shown(m.jewelryList), std::vector<int>{1}) << "as with no make-up";
            }
            *s.saved = 2;
            Frames(1);
            EXPECT_EQ(Shown(m.*s.list), std::vector<int>{2}) << "a good piece shows again";
        }
    }
    // A bad piece from the very first frame never swaps the body.
    GameProcess::Reset();
    engine = std::make_unique<Engine>();
    // These are set before the model's first frame, so its set-up meets them too. All three lie
    // outside 0 to 3, and the zero trigger count below shows that a bad skirt does not start the
    // leg swap.
    GameData::makeup = 7;
    GameData::top = -5;
    GameData::skirt = 12;
    Dressup& m = Build();
    Frames(3);
    EXPECT_TRUE(Shown(m.maleBody[0]));
    EXPECT_TRUE(Shown(m.maleBody[1]));
    EXPECT_TRUE(Shown(m.maleBody[2]));
    EXPECT_EQ(EventIdles(), 0);
    EXPECT_TRUE(Shown(m.jewelryList).empty());
}

TEST_F(DressupTest, AMakeUpWithoutJewelleryShowsNoneAndWarnsOnce) {
    // With two pairs, make-up 3 is a valid garment that has no jewellery to go with it.
    Dressup& m = Build(2);
    GameData::makeup = 1;
    Frames(1);
    EXPECT_EQ(Shown(m.jewelryList), std::vector<int>{1});
    GameData::makeup = 3;
    Frames(10);
    EXPECT_EQ(Shown(m.makeupList), std::vector<int>{3}) << "the make-up itself shows";
    // Unlike taking make-up off, which leaves the last jewellery on, a make-up with no pair of its
    // own removes pair 1.
    EXPECT_TRUE(Shown(m.jewelryList).empty());
    EXPECT_EQ(m.jewelryCurrent, -1);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no jewellery for make-up 3"));
    GameData::makeup = 0;
    Frames(1);
    EXPECT_EQ(Shown(m.jewelryList), std::vector<int>{0});
}

}  // namespace
