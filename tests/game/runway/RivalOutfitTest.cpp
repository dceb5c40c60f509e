// The outfit picker, accessories and body fit that the walker and the event rival share, and the
// event rival's singing animation.
#include <set>
#include <string>
#include <vector>

#include "game/runway/EventNode.h"
#include "game/runway/HazardDrag.h"
#include "game/runway/RivalController.h"
#include "platform/core/Random.h"
#include "platform/graphics/ParticleSystem.h"
#include "tests/game/runway/RivalFixture.h"

namespace {

using namespace rivaltest;

class RivalOutfitTest : public RunwayTest {
  protected:
    RivalController* MakeRival(int maxPieces) {
        auto* r = engine.CreateObject("Rival")->AddComponent<RivalController>();
        Dress(*r);
        r->maxPieces = maxPieces;
        return r;
    }
    static const std::vector<Ref<SceneObject>>& Tier(const RivalOutfit& r, int tier) {
        return *r.TierApparel(tier);
    }
};

// On her first frame a rival draws a tier and wears exactly maxPieces garments of it, in distinct
// slots, with the male clothes in the other slots; the watch goes with the male top and the
// earrings with the tier's make-up. Both rival kinds dress the same way.
TEST_F(RivalOutfitTest, FirstFrameWearsMaxPiecesOfOneTierOverTheMaleClothes) {
    for (int pieces : {0, 1, 3, 5}) {
        std::set<int> tiersSeen;
        for (int seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("maxPieces " + std::to_string(pieces) + ", seed " + std::to_string(seed));
            Random::InitState(seed);
            RivalOutfit* r = MakeRival(pieces);
            if (seed % 2 == 0) {
                // The walker, without a run going on, dresses on her first frame too.
                auto* walker = engine.CreateObject("Walker")->AddComponent<HazardDrag>();
                Dress(*walker);
                walker->maxPieces = pieces;
                engine.Destroy(&r->gameObject());
                r = walker;
            }
            Frames(1);
            const int tier = r->rivalClothingTier;
            ASSERT_GE(tier, 1);
            ASSERT_LE(tier, 3);
            tiersSeen.insert(tier);
            int worn = 0;
            for (int slot = 0; slot < kItemCount; ++slot) {
                const bool women = Shown(Tier(*r, tier), slot);
                worn += women;
                EXPECT_NE(women, Shown(r->maleApparel, slot)) << "slot " << slot;
                for (int other = 1; other <= 3; ++other)
                    if (other != tier) {
                        EXPECT_FALSE(Shown(Tier(*r, other), slot));
                    }
            }
            EXPECT_EQ(worn, pieces);
            EXPECT_EQ(r->watch->activeSelf(), Shown(r->maleApparel, static_cast<int>(Item::Top)));
            for (int t = 1; t <= 3; ++t)
                EXPECT_EQ(r->earrings[static_cast<size_t>(t - 1)]->activeSelf(),
                          t == tier && Shown(Tier(*r, tier), static_cast<int>(Item::MakeUp)));
            engine.Destroy(&r->gameObject());
        }
        EXPECT_EQ(tiersSeen, (std::set<int>{1, 2, 3}));
    }
}

// There are five slots to draw from: asking for more must still finish (the draw of distinct
// slots would otherwise go on for ever), wearing all five and saying so.
TEST_F(RivalOutfitTest, MaxPiecesOutsideTheSlotsIsClampedAndLogged) {
    struct Case {
        int maxPieces, worn;
    };
    for (Case c : {Case{6, 5}, Case{50, 5}, Case{-2, 0}}) {
        SCOPED_TRACE(c.maxPieces);
        Log::Clear();
        RivalController* r = MakeRival(c.maxPieces);
        r->rivalClothingTier = 2;
        r->RandomOutfitPicker();
        int worn = 0;
        for (int slot = 0; slot < kItemCount; ++slot) worn += Shown(r->apparelT2, slot);
        EXPECT_EQ(worn, c.worn);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "maxPieces " + std::to_string(c.maxPieces)));
        engine.Destroy(&r->gameObject());
    }
}

// Authored data that is short of entries, or a tier number out of range, is logged and read no
// further than it goes.
TEST_F(RivalOutfitTest, ShortOutfitsAndBadTiersAreLoggedNotReadPast) {
    RivalController* r = MakeRival(5);
    r->apparelT3.resize(2);
    r->maleApparel.resize(4);
    r->earrings.resize(1);
    r->watch.reset();
    r->body.reset();
    r->rivalClothingTier = 3;
    r->RandomOutfitPicker();
    EXPECT_TRUE(Shown(r->apparelT3, 0));
    EXPECT_TRUE(Shown(r->apparelT3, 1));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "outfit 3 has no Skirt garment"));
    // The male clothes of the slots without a women's garment stay on.
    EXPECT_TRUE(Shown(r->maleApparel, static_cast<int>(Item::Top)));

    for (int tier : {0, 7}) {
        SCOPED_TRACE(tier);
        Log::Clear();
        RivalController* t = MakeRival(1);
        t->rivalClothingTier = tier;
        t->RandomOutfitPicker();
        EXPECT_TRUE(Log::Contains(LogLevel::Warning,
                                  "clothing tier " + std::to_string(tier) + " is not 1 to 3"));
        int worn = 0;
        for (int slot = 0; slot < kItemCount; ++slot)
            worn += Shown(*t->TierApparel(tier < 1 ? 1 : 3), slot);
        EXPECT_EQ(worn, 1);
    }
}

// The body fits every shown garment, walking tier 1, 2, 3 and then the male clothes, so a later
// outfit's row wins a shared shape; weights that nothing writes keep their value.
TEST_F(RivalOutfitTest, BlendShapesFollowTheShownGarmentsInTableOrder) {
    struct On {
        int set;  // 1 to 3 a tier, 0 the male clothes
        Item slot;
    };
    struct Case {
        const char* what;
        std::vector<On> shown;
        std::vector<float> weights;  // B0 to B5; 77 = not written
    };
    const std::vector<Case> cases{
        {"tier 1 top, skirt and shoes",
         {{1, Item::Top}, {1, Item::Skirt}, {1, Item::Shoes}, {0, Item::Wig}},
         {0, 30, 30, 100, 0, 0}},
        {"tier 2 top, male skirt and shoes",
         {{2, Item::Top}, {0, Item::Skirt}, {0, Item::Shoes}},
         {0, 0, 100, 30, 100, 100}},
        {"tier 3 skirt and shoes: the shoes lift B4 to one and set B2 after the skirt",
         {{3, Item::Skirt}, {3, Item::Shoes}, {0, Item::Top}},
         {0, 100, 100, 50, 1, 0}},
        {"tier 1 skirt, then tier 3 shoes",
         {{1, Item::Skirt}, {3, Item::Shoes}},
         {77, 77, 100, 100, 1, 77}},
        {"male skirt after tier 3 skirt",
         {{3, Item::Skirt}, {0, Item::Skirt}},
         {77, 77, 100, 30, 77, 77}},
        {"wig and make-up only", {{1, Item::Wig}, {2, Item::MakeUp}}, {77, 77, 77, 77, 77, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RivalController* r = MakeRival(3);
        for (int slot = 0; slot < kItemCount; ++slot)
            r->maleApparel[static_cast<size_t>(slot)]->SetActive(false);
        for (On s : c.shown) {
            auto& set = s.set == 0   ? r->maleApparel
                        : s.set == 1 ? r->apparelT1
                        : s.set == 2 ? r->apparelT2
                                     : r->apparelT3;
            set[static_cast<size_t>(s.slot)]->SetActive(true);
        }
        r->SetMeasuredBlendShapes();
        EXPECT_EQ(r->body->blendShapeWeights(), c.weights);
        engine.Destroy(&r->gameObject());
    }
}

// The singing event calls this on every note: it must not restart an animation already playing.
TEST_F(RivalOutfitTest, SingingAnimationFiresOnlyWhenNotAlreadyPlaying) {
    auto c = AnimatorController::Create("Rival");
    c->AddState("Idle", 1, true);
    for (const char* s : {"EventSingGood", "EventSingBad"}) {
        c->AddState(s, 1, true);
        c->AddAnyStateTransition(s).WhenTrigger(s);
    }
    RivalController* r = MakeRival(0);
    auto* anim = r->gameObject().AddComponent<Animator>(c);
    r->rivalAnimator = anim;
    Frames(1);

    r->DoSingingAnimation(true);
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "EventSingGood");
    r->DoSingingAnimation(true);
    EXPECT_FALSE(anim->GetTrigger("EventSingGood"));
    r->DoSingingAnimation(false);
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "EventSingBad");
    EXPECT_EQ(anim->TriggerCount("EventSingGood"), 1);
    EXPECT_EQ(anim->TriggerCount("EventSingBad"), 1);

    // Without an animator there is nothing to play.
    r->rivalAnimator.reset();
    r->DoSingingAnimation(true);
}

// Her answer to the verdict (correct: she won): the event's own performance at once, then 2.5 s
// later her ending, with the confetti for 5 s when she won and the microphone put away 0.5 s
// after a lost ending. A rival whose spot is not wired still performs, as in a dance.
TEST_F(RivalOutfitTest, PerformPlaysTheEventsAnimationThenTheEnding) {
    struct Case {
        const char* what;
        bool wired;
        SpecialEvent type;
        bool correct;
        const char* performance;
    };
    const Case cases[] = {
        {"singing, she won", true, SpecialEvent::Singing, true, "EventSingGood"},
        {"singing, she lost", true, SpecialEvent::Singing, false, "EventSingBad"},
        {"photoshoot, she won", true, SpecialEvent::Photoshoot, true, "EventPoseGood"},
        {"photoshoot, she lost", true, SpecialEvent::Photoshoot, false, "EventPoseBad"},
        {"dancing, she won", true, SpecialEvent::Dancing, true, "EventDanceGood"},
        {"twerking, she lost", true, SpecialEvent::Twerking, false, "EventDanceBad"},
        {"no event spot, she won", false, SpecialEvent::Dancing, true, "EventDanceGood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        auto ctrl = AnimatorController::Create("Rival");
        ctrl->AddState("Idle", 1, true);
        RivalController* r = MakeRival(3);
        auto* anim = r->gameObject().AddComponent<Animator>(ctrl);
        r->rivalAnimator = anim;
        SceneObject* mic = engine.CreateObject("microphone", &r->transform());
        r->microphone = mic;
        auto* confetti = engine.CreateObject("eventWinnerConfetti", &r->transform())
                             ->AddComponent<ParticleSystem>();
        confetti->playOnAwake = false;
        r->eventWinnerConfetti = confetti;
        SceneObject* spot = engine.CreateObject("eventSpot");
        auto* node = spot->AddComponent<EventNode>();
        node->randomEvent = false;
        node->specialEventType = c.type;
        if (c.wired) r->eventNode = node;
        Frames(1);

        r->Perform(c.correct);
        for (const char* other : {"EventSingGood", "EventSingBad", "EventPoseGood", "EventPoseBad",
                                  "EventDanceGood", "EventDanceBad"})
            EXPECT_EQ(anim->TriggerCount(other), std::string(other) == c.performance ? 1 : 0)
                << other;
        const char* ending = c.correct ? "EventEndGood" : "EventEndBad";
        Frames(145);  // 2.42 s
        EXPECT_EQ(anim->TriggerCount(ending), 0);
        Frames(6);  // 2.52 s
        EXPECT_EQ(anim->TriggerCount(ending), 1);
        EXPECT_EQ(anim->TriggerCount(c.correct ? "EventEndBad" : "EventEndGood"), 0);
        EXPECT_EQ(confetti->isPlaying(), c.correct);
        EXPECT_TRUE(mic->activeSelf());
        Frames(30);  // 3.02 s
        EXPECT_EQ(mic->activeSelf(), c.correct);
        EXPECT_EQ(confetti->isPlaying(), c.correct);
        Frames(270);  // 7.52 s
        EXPECT_FALSE(confetti->isPlaying());
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "no event spot to perform for"), !c.wired);
        engine.Destroy(&r->gameObject());
        engine.Destroy(spot);
        Frames(1);
    }
}

// Without her animator, confetti or microphone she still takes the verdict and ends.
TEST_F(RivalOutfitTest, PerformWithoutAuthoredPiecesDoesNotCrash) {
    for (bool correct : {true, false}) {
        RivalController* r = MakeRival(3);
        Frames(1);
        r->Perform(correct);
        Frames(500);
        engine.Destroy(&r->gameObject());
        Frames(1);
    }
}

}  // namespace
