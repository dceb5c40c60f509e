// What the player's trigger contacts do, the outfit chosen for the level, garments put on and
// lost, the two male bodies, the earrings, the blend-shape measuring and the pick-ups' looks.
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/CameraRigPoses.h"
#include "game/runway/EventNode.h"
#include "game/runway/FlyingGarment.h"
#include "game/runway/HazardDrag.h"
#include "game/runway/Judge.h"
#include "game/runway/Wearable.h"
#include "game/state/ABTestManager.h"
#include "platform/core/Random.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "tests/game/runway/PlayerFixture.h"

using namespace runwaytest;
using CM = PlayerController::CharacterModel;

// Adds no state of its own: the scene, the handle p and the recording HUD and mirror come from
// RunwayTest, and gtest builds a new fixture for each test. Most tests here step one frame right
// after BuildScene, because currentApparel stays empty until the outfit is chosen in that frame.
class PlayerApparelTest : public RunwayTest {};

// ---------------------------------------------------------------- contacts

struct ContactCase {
    // Goes on the volume and also becomes the suffix of the test's name, so it has to be unique in
    // the list and hold just letters, digits or underscores, as gtest demands.
    const char* tag;
    const char* sound;  // null: none
    const char* pulse;  // null: none
    // Compared with the Ref to the volume after the contact frame: true where the touch uses the
    // thing up, false where the volume stays in the scene.
    bool destroyed;
    // May be null. It runs once the volume exists and before the logs are cleared, so it can look
    // the volume up by tag and add components to it, and any noise it makes is not counted.
    std::function<void(RunwayTest&, Player&)> setUp;
    // Called without a null test, so each case has to supply one.
    std::function<void(RunwayTest&, Player&)> check;
};

class PlayerContactTest : public RunwayTest, public ::testing::WithParamInterface<ContactCase> {};

// Everything is prepared first, then the logs are emptied, and then a single frame carries the
// contact. What the logs hold afterwards is therefore what that one frame did.
TEST_P(PlayerContactTest, EachTagDoesItsPartAndKeepsOrDestroysTheOtherVolume) {
    const ContactCase& c = GetParam();
    BuildScene();
    // The outfit is chosen in this frame. Without it currentApparel would still be empty and the
    // wig would have no slot to fill.
    Frames(1);
    Wear({Item::Wig});  // something to lose
    // Placed where the player stands, so the two overlap from the next frame on. It is held as a
    // Ref because the contact may destroy the object: the Ref then tests false, where a raw
    // pointer would dangle.
    Ref<SceneObject> volume = Volume(c.tag, p.controller->transform().position());
    if (c.setUp) c.setUp(*this, p);
    // Has to come after Wear and setUp: putting on the wig goes through the same PutOnWearable as
    // a real pick-up, and its feedback would otherwise spoil the check for exactly one sound.
    Services::localHaptics()->Clear();
    AudioPlayLog::Clear();
    Frames(1);
    if (c.sound) {
        // An ASSERT, not an EXPECT, so a silent contact ends the test here instead of reading
        // through a null entry below.
        ASSERT_NE(AudioPlayLog::Last(), nullptr);
        EXPECT_EQ(AudioPlayLog::Last()->clip, c.sound);
        EXPECT_EQ(AudioPlayLog::Entries().size(), 1u);
    } else {
        EXPECT_TRUE(AudioPlayLog::Entries().empty());
    }
    if (c.pulse)
        EXPECT_EQ(Pulses(), std::vector<std::string>{c.pulse});
    else
        EXPECT_TRUE(Pulses().empty());
    EXPECT_EQ(!volume, c.destroyed);
    c.check(*this, p);
}

// He enters each case with just the wig on, and the expected counts follow from that: a skirt
// makes 2, a hazard or a rival leaves 0, a gem or an untagged volume leaves 1. With one garment
// worn, the random loss has a single possible result.
INSTANTIATE_TEST_SUITE_P(
    Tags, PlayerContactTest,
    ::testing::Values(
        ContactCase{
            "Wearable", "good", "pop", true,
            [](RunwayTest&, Player&) {
                // setUp is not handed the volume, so it is found by tag. The item must be set
                // before the contact frame, which reads it to know the slot to fill.
                Engine::Current().FindWithTag("Wearable")->AddComponent<Wearable>()->currentItem =
                    Item::Skirt;
            },
            [](RunwayTest&, Player& p) {
                EXPECT_TRUE(p.Current(Item::Skirt)->activeSelf());
                EXPECT_EQ(p.controller->CountFemalePieces(), 2);
            }},
        ContactCase{
            "Hazard", "wrong", "peek", true, nullptr,
            [](RunwayTest&, Player& p) { EXPECT_EQ(p.controller->CountFemalePieces(), 0); }},
        ContactCase{"Gem", "good", "peek", true, nullptr,
                    [](RunwayTest&, Player& p) {
                        EXPECT_EQ(p.gem->playCount(), 1);
                        EXPECT_EQ(p.controller->CountFemalePieces(), 1);
                    }},
        ContactCase{"RivalHazard", "hitByRivalHazard", "peek", false,
                    [](RunwayTest&, Player& p) { p.anim->ClearTriggerLog(); },
                    [](RunwayTest&, Player& p) {
                        // He falls first, so the running style the lost garment asks for waits
                        // until he is up.
                        std::vector<std::string> fired;
                        // Names are kept in firing order, since the comparison below is about
                        // which trigger came first as well as which ones fired. The log was
                        // emptied in setUp, so the wig's own triggers are not in it.
                        for (const auto& t : p.anim->triggerLog()) fired.push_back(t.name);
                        EXPECT_EQ(fired, (std::vector<std::string>{"Fall", "MaleRun"}));
                        // MaleRun has been triggered too, but its any-state transition also wants
                        // Falling to be false, while the one into Fall asks for nothing but its
                        // trigger. So the animator sits in Fall with the running style still
                        // pending.
                        EXPECT_EQ(p.anim->GetCurrentStateName(), "Fall");
                        EXPECT_TRUE(p.anim->GetBool("Falling"));
                        EXPECT_EQ(p.controller->speedZ, 0.f);
                        EXPECT_EQ(p.controller->CountFemalePieces(), 0);
                    }},
        ContactCase{"Finish", nullptr, nullptr, false,
                    [](RunwayTest&, Player&) {
                        // One judge on level 4: a garment's two points read 1 or 2.
                        GameData::level = 3;
                        SceneObject* j = Engine::Current().CreateObject("judge");
                        auto* judge = j->AddComponent<Judge>();
                        judge->scoreText =
                            SceneObject::Create("scoreText", &j->transform())->AddComponent<Text>();
                        // BuildScene gives the LevelManager no judges, so the one whose board is
                        // read below is listed by hand, with its text already attached.
                        LevelManager::Existing()->judges.push_back(judge);
                    },
                    [](RunwayTest&, Player& p) {
                        EXPECT_TRUE(p.controller->autoWalk);
                        EXPECT_FALSE(p.controller->eventWalk);
                        // With every axis frozen, physics can no longer move him.
                        EXPECT_EQ(p.controller->rb->constraints,
                                  static_cast<unsigned>(Rigidbody::FreezeAll));
                        const std::string board =
                            LevelManager::Existing()->judges[0]->scoreText->text;
                        EXPECT_TRUE(board == "1" || board == "2") << board;
                        EXPECT_EQ(Engine::Current()
                                      .Find("CameraManager")
                                      ->GetComponent<Animator>()
                                      ->TriggerCount("Catwalk"),
                                  1);
                    }},
        ContactCase{"Event", nullptr, nullptr, false,
                    [](RunwayTest&, Player&) {
                        Engine::Current().FindWithTag("Event")->AddComponent<EventNode>();
                    },
                    [](RunwayTest&, Player& p) {
                        // No target was set on the EventNode, so the player's own position must
                        // serve as the target. Both flags are up here, whereas at the finish
                        // autoWalk is set without eventWalk.
                        EXPECT_TRUE(p.controller->eventWalk && p.controller->autoWalk);
                        EXPECT_EQ(p.controller->eventTarget, p.controller->transform().position())
                            << "without a target he stops at the spot";
                    }},
        ContactCase{"Untagged", nullptr, nullptr, false, nullptr,
                    [](RunwayTest&, Player& p) {
                        EXPECT_EQ(p.controller->CountFemalePieces(), 1);
                        EXPECT_FALSE(p.controller->autoWalk);
                    }}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.tag); });

// Fills the five slots one by one, then offers a second top. The slot is taken, so that last call
// must go the gem's way: one gem on the HUD, one gem effect, and the count and the mirror left as
// they were.
TEST_F(PlayerApparelTest, APickUpFillsANewSlotOnceAndASecondOfTheSameSlotIsAGem) {
    BuildScene();
    Frames(1);
    EXPECT_EQ(p.controller->CountFemalePieces(), 0);
    int expected = 0;
    for (Item s : {Item::Wig, Item::MakeUp, Item::Top, Item::Skirt, Item::Shoes}) {
        p.controller->PutOnWearable(s);
        EXPECT_EQ(p.controller->CountFemalePieces(), ++expected);
        // The HUD is told the new number of pieces after each garment, so the latest recorded
        // entry has to equal the running count: 1, 2, 3, 4, 5.
        EXPECT_EQ(hud->dragMeter.back(), expected);
    }
    // Two points a garment: five garments make 10.
    EXPECT_EQ(p.controller->GetPlayerScore(), 10);
    EXPECT_EQ(mirror->mirrorUpdates, 5);
    p.controller->PutOnWearable(Item::Top);
    EXPECT_EQ(p.controller->CountFemalePieces(), 5);
    EXPECT_EQ(hud->gems, 1);
    EXPECT_EQ(p.gem->playCount(), 1);
    EXPECT_EQ(mirror->mirrorUpdates, 5) << "a gem changes nothing worn";
}

// The garment lost is picked at random, so one run proves little. Forty seeds are tried with gaps
// left at MakeUp and Skirt: a pick that landed on an empty slot would leave three pieces instead
// of two.
TEST_F(PlayerApparelTest, AHazardTakesOneWornGarmentNeverAnEmptySlotAndTheStyleFallsBack) {
    BuildScene();
    Frames(1);
    for (int seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        // Garments are hidden directly, without going through the controller, so each round starts
        // bare whichever one the round before took. Without this, Wear would find slots still
        // filled and hand out gems.
        for (int s = 0; s < kItemCount; ++s) p.Current(static_cast<Item>(s))->SetActive(false);
        Wear({Item::Wig, Item::Top, Item::Shoes});
        p.anim->ClearTriggerLog();
        p.controller->RemoveRandomWearable();
        EXPECT_EQ(p.controller->CountFemalePieces(), 2);
        EXPECT_FALSE(p.Current(Item::MakeUp)->activeSelf());
        EXPECT_FALSE(p.Current(Item::Skirt)->activeSelf());
        // Only the last trigger counts here, since it settles the running style he ends up in:
        // with two garments left, that is the male one.
        EXPECT_EQ(p.anim->triggerLog().back().name, "MaleRun");
    }
    for (int s = 0; s < kItemCount; ++s) p.Current(static_cast<Item>(s))->SetActive(false);
    // A baseline, because the losses in the loop above may have played the same effect already.
    const int before = p.downGrade->playCount();
    p.controller->RemoveRandomWearable();
    EXPECT_EQ(p.downGrade->playCount(), before + 1) << "nothing worn: only the effect";
}

// ---------------------------------------------------------------- bodies

TEST_F(PlayerApparelTest, GuySwapsEveryMaleGarmentBothWays) {
    BuildScene(CM::Guy);
    Frames(1);
    for (int s = 0; s < kItemCount; ++s) {
        const Item slot = static_cast<Item>(s);
        p.controller->PutOnWearable(slot);
        EXPECT_FALSE(p.Male(slot)->activeSelf()) << s;
    }
    EXPECT_TRUE(p.torso->gameObject().activeSelf()) << "Guy keeps his body";
    // The order of the losses is random, but five calls on five worn garments empty every slot, so
    // all the male garments must be back whichever order came up.
    for (int s = kItemCount; s > 0; --s) p.controller->RemoveRandomWearable();
    for (int s = 0; s < kItemCount; ++s)
        EXPECT_TRUE(p.Male(static_cast<Item>(s))->activeSelf()) << s;
}

// Puts on all five slots, checks the male garments and both body halves, then takes the top off
// alone. The shoulder constraints are watched as well, since their rest position depends on which
// torso shows.
TEST_F(PlayerApparelTest, MuscleheadSwapsOnlyMakeUpsMaleGarmentAndTradesHisBodyForTheTopAndSkirt) {
    BuildScene(CM::Musclehead);
    Frames(1);
    const Vector3 rightRest = p.rightShoulder->translationAtRest;
    // The fixture rests the shoulders at x = 0.2 and -0.2. The muscular torso pushes each outwards
    // by 0.001, giving 0.201 and -0.201.
    EXPECT_NEAR(rightRest.x, 0.2f + 0.001f, 1e-6f) << "muscular torso shown at the start";
    EXPECT_NEAR(p.leftShoulder->translationAtRest.x, -0.2f - 0.001f, 1e-6f);
    for (int s = 0; s < kItemCount; ++s) {
        const Item slot = static_cast<Item>(s);
        p.controller->PutOnWearable(slot);
        // True for four slots and false for MakeUp: this body keeps its male top, skirt, shoe and
        // wig counterparts active even while the female garment is on.
        EXPECT_EQ(p.Male(slot)->activeSelf(), slot != Item::MakeUp) << s;
    }
    EXPECT_FALSE(p.muscleTorso->gameObject().activeSelf());
    EXPECT_TRUE(p.torso->gameObject().activeSelf());
    EXPECT_FALSE(p.muscleLegs->gameObject().activeSelf());
    EXPECT_TRUE(p.legs->gameObject().activeSelf());
    EXPECT_NEAR(p.rightShoulder->translationAtRest.x, 0.2f, 1e-6f)
        << "offset only while the muscular torso shows";
    EXPECT_NEAR(p.leftShoulder->translationAtRest.x, -0.2f, 1e-6f);
    // Losing the top brings the muscular torso and its shoulder offset back.
    p.Current(Item::Top)->SetActive(false);
    // SetActive tells the controller nothing, so the body is switched by hand. The arguments are
    // the slot as a number and whether its garment is now worn.
    p.controller->SwitchBody(static_cast<int>(Item::Top), false);
    EXPECT_TRUE(p.muscleTorso->gameObject().activeSelf());
    EXPECT_FALSE(p.torso->gameObject().activeSelf());
    EXPECT_NEAR(p.rightShoulder->translationAtRest.x, 0.2f + 0.001f, 1e-6f);
}

// Each earring belongs to the outfit with the same index. From index kEarringCount on, no k equals
// o, so every earring has to be hidden.
TEST_F(PlayerApparelTest, EarringsComeWithTheMakeUpOfOutfitsOneToFourOnly) {
    BuildScene();
    Frames(1);
    for (int o = 0; o < ClothingManager::kOutfitCount; ++o) {
        // Makes outfit o the current one without changing level. No frame runs inside the loop, so
        // nothing gets a chance to choose another outfit in between.
        p.cm->currentApparel = *p.cm->OutfitAt(o);
        p.controller->PutOnWearable(Item::Wig);
        p.controller->PutOnWearable(Item::MakeUp);
        for (int k = 0; k < ClothingManager::kEarringCount; ++k)
            EXPECT_EQ(p.cm->earrings[k]->activeSelf(), k == o)
                << "outfit " << o << " earring " << k;
        p.Current(Item::MakeUp)->SetActive(false);
        p.Current(Item::Wig)->SetActive(false);
        // The garments above were hidden behind the controller's back. This call brings the
        // earrings in line with that, so the next outfit does not start with the last one's pair
        // showing.
        p.cm->SwitchAccessories();
    }
}

// Follows one player through several changes, because the weights build up: a row writes its own
// shapes and leaves the others as earlier rows set them. What the mesh shows therefore depends on
// history as well as on the garments worn now.
TEST_F(PlayerApparelTest, TheMeasuringTableWritesTheRowsOfTheWornGarments) {
    BuildScene(CM::Musclehead);
    Frames(1);
    // Group 3 (outfit 3b): top and shoes, the row with the faint L4.
    p.cm->currentApparel = p.cm->apparel3b;
    p.controller->PutOnWearable(Item::Shoes);
    EXPECT_EQ(p.legs->GetBlendShapeWeight(2), 100.f);
    EXPECT_EQ(p.legs->GetBlendShapeWeight(4), 1.f);
    // The shoes' row writes 100 here, and it stands because the muscular legs are still visible:
    // no skirt has hidden them yet.
    EXPECT_EQ(p.muscleLegs->GetBlendShapeWeight(0), 100.f) << "legs shown, shoes worn";
    p.controller->PutOnWearable(Item::Top);
    EXPECT_EQ(p.torso->GetBlendShapeWeight(0), 100.f);
    EXPECT_EQ(p.torso->GetBlendShapeWeight(1), 100.f);
    EXPECT_EQ(p.muscleLegs->GetBlendShapeWeight(1), 100.f);
    // A lost garment leaves what it wrote; the skirt hides the muscular legs, which zeroes M.
    p.Current(Item::Shoes)->SetActive(false);
    // Hiding a garment does not measure anything by itself, so the table is run by hand.
    // PutOnWearable does run it, which is why no such call follows the pick-ups.
    p.controller->SetMeasuredBlendShapes();
    EXPECT_EQ(p.legs->GetBlendShapeWeight(4), 1.f);
    EXPECT_EQ(p.muscleLegs->GetBlendShapeWeight(0), 0.f) << "shoes off";
    EXPECT_EQ(p.muscleLegs->GetBlendShapeWeight(1), 100.f) << "a group-3 top still worn";
    p.controller->PutOnWearable(Item::Skirt);
    EXPECT_EQ(p.legs->GetBlendShapeWeight(3), 50.f);
    EXPECT_EQ(p.legs->GetBlendShapeWeight(6), 100.f);
    EXPECT_EQ(p.muscleLegs->GetBlendShapeWeight(0), 0.f);
    EXPECT_EQ(p.muscleLegs->GetBlendShapeWeight(1), 0.f);
    // Groups are written in order: while group 3's top and skirt are worn they write over
    // group 2's top; once they are off, group 2's row stands.
    p.cm->currentApparel = p.cm->apparel2a;
    // Changing currentApparel did not hide 3b's top and skirt, and the table reads the garments of
    // every outfit, not just the current one. So 2a's top writes T5=100 first, and 3b's garments
    // then write T5=0 over it.
    p.controller->PutOnWearable(Item::Top);
    EXPECT_EQ(p.torso->GetBlendShapeWeight(5), 0.f);
    for (Item s : {Item::Top, Item::Skirt}) p.cm->apparel3b[static_cast<int>(s)]->SetActive(false);
    p.controller->SetMeasuredBlendShapes();
    // With 3b's top and skirt hidden, 2a's top is the last to write the torso: T5 goes to 100 and
    // T1 from 100 to 0.
    EXPECT_EQ(p.torso->GetBlendShapeWeight(5), 100.f);
    EXPECT_EQ(p.torso->GetBlendShapeWeight(1), 0.f);
}

// Every row of the measuring table, and the order the rows are written in. Each case starts
// from a marker weight on every shape, wears the listed garments (outfit index 0 = 1a ... 11 =
// 6b) and expects exactly the listed writes, the marker everywhere else. The meshes: T =
// regularTorso, L = regularLegs, M = muscularLegs.
struct MeasureCase {
    const char* name;
    // Outfit index and slot. The outfit of the first entry is made the current one, so the list
    // must not be empty, even in the case where no row is expected to write.
    std::vector<std::pair<int, Item>> worn;
    // Each token is a mesh letter, a single-digit shape index, an equals sign and the final
    // weight. Where two rows write the same shape, just the value that wins is listed.
    const char* writes;  // "T0=0 T1=50 ..."
};

class PlayerMeasureTest : public RunwayTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(PlayerMeasureTest, TheWornGarmentsWriteTheirRowsAndNothingElse) {
    // None of the listed rows writes 77, so a shape that still reads 77 was not touched.
    constexpr float kMarker = 77;
    BuildScene(CM::Guy);  // Guy: the muscular legs keep what the rows write
    Frames(1);
    // Same order as the letters in kMeshes, so a letter's position in that string is also the
    // index of its mesh.
    SkinnedMeshRenderer* meshes[3] = {p.torso, p.legs, p.muscleLegs};
    const char kMeshes[] = "TLM";
    for (SkinnedMeshRenderer* m : meshes)
        for (int i = 0; i < m->blendShapeCount(); ++i) m->SetBlendShapeWeight(i, kMarker);
    const MeasureCase& c = GetParam();
    p.cm->currentApparel = *p.cm->OutfitAt(c.worn.front().first);
    // Garments are shown directly rather than through PutOnWearable, which would measure after
    // each one. The table then runs once, in the call below, with the whole list worn.
    for (const auto& [outfit, slot] : c.worn) p.Garment(outfit, slot)->SetActive(true);
    p.controller->SetMeasuredBlendShapes();

    // Three meshes with eight shapes each, matching the s0 to s7 the fixture gives every body
    // mesh.
    float expected[3][8];
    for (auto& row : expected)
        for (float& w : row) w = kMarker;
    std::istringstream writes(c.writes);
    for (std::string w; writes >> w;) {
        // For "L7=100", L is at position 1 of "TLM", the second character gives shape 7, and the
        // text from the fourth character on gives 100, so expected[1][7] becomes 100.
        const int mesh = static_cast<int>(std::string(kMeshes).find(w[0]));
        expected[mesh][w[1] - '0'] = std::stof(w.substr(3));
    }
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(meshes[m]->GetBlendShapeWeight(i), expected[m][i]) << kMeshes[m] << i;
}

namespace {
// The rows, as the designers gave them.
const char* const kTop156 = "T0=0 T1=50 T5=0 M1=0";
// Used for the skirts of groups 1, 5 and 6. Group 4's skirt is written out in its own case because
// it differs in one shape: L2 is 0 there, not 30.
const char* const kSkirt156 = "L7=100 L2=30 L3=100 L1=100 T5=0 L6=100";
// Shared by the shoes of groups 1, 2, 4 and 6. Group 3's shoes also write L2=100 and set L4 to 1
// instead of 0, so they have their own text.
const char* const kShoes = "L4=0 L6=0 M0=100";
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerMeasureTest,
    ::testing::Values(
        MeasureCase{"NothingWorn", {{0, Item::Wig}, {0, Item::MakeUp}, {7, Item::MakeUp}}, ""},
        MeasureCase{"Top1a", {{0, Item::Top}}, kTop156},
        MeasureCase{"Skirt1b", {{1, Item::Skirt}}, kSkirt156},
        MeasureCase{"Shoes1a", {{0, Item::Shoes}}, kShoes},
        MeasureCase{"Top2b", {{3, Item::Top}}, "T0=0 T1=0 T5=100 M1=50"},
        MeasureCase{"Skirt2a", {{2, Item::Skirt}}, "L7=50 L2=0 L3=0 L1=0 T5=100 L6=100"},
        MeasureCase{"Shoes2a", {{2, Item::Shoes}}, kShoes},
        MeasureCase{"Top3a", {{4, Item::Top}}, "T0=100 T1=100 T5=0 M1=100"},
        MeasureCase{"Skirt3b", {{5, Item::Skirt}}, "L7=0 L2=0 L3=50 L1=0 T5=0 L6=100"},
        MeasureCase{"Shoes3a", {{4, Item::Shoes}}, "L2=100 L4=1 L6=0 M0=100"},
        MeasureCase{"Top4a", {{6, Item::Top}}, "T0=0 T1=50 T5=0 M1=0"},
        MeasureCase{"Skirt4b", {{7, Item::Skirt}}, "L7=100 L2=0 L3=100 L1=100 T5=0 L6=100"},
        MeasureCase{"Shoes4b", {{7, Item::Shoes}}, kShoes},
        MeasureCase{"Top5b", {{9, Item::Top}}, kTop156},
        MeasureCase{"Skirt5a", {{8, Item::Skirt}}, kSkirt156},
        MeasureCase{"Shoes6b", {{11, Item::Shoes}}, kShoes},
        MeasureCase{"Top6a", {{10, Item::Top}}, kTop156},
        MeasureCase{"Skirt6b", {{11, Item::Skirt}}, kSkirt156},
        // Within a group the slots go in order: the shoes write L2 and L6 over the skirt's.
        MeasureCase{"SkirtThenShoes3a",
                    {{4, Item::Skirt}, {4, Item::Shoes}},
                    "L7=0 L2=100 L3=50 L1=0 T5=0 L6=0 L4=1 M0=100"},
        // Groups go in order, each with all its slots: group 2's top writes T5 after group 1's
        // skirt, though the skirt's slot comes later.
        MeasureCase{"Skirt1aThenTop2a",
                    {{0, Item::Skirt}, {2, Item::Top}},
                    "L7=100 L2=30 L3=100 L1=100 L6=100 T0=0 T1=0 T5=100 M1=50"}),
    [](const ::testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

// The muscular legs' two shapes after the rows, for Musclehead (outfit 1a in use).
struct MuscleLegsCase {
    const char* name;
    // Set on the mesh object directly, whatever is worn, so hidden legs can be tried without
    // putting on a skirt.
    bool legsShown;
    bool shoes;         // 1a's shoes worn
    int groupThreeTop;  // -1, or the outfit (4 = 3a, 5 = 3b) whose top is worn
    // Expected weights of shapes 0 and 1. A 77 is the marker, meaning neither a row nor the
    // clearing step touched that shape.
    float m0, m1;
};

class PlayerMuscleLegsTest : public RunwayTest,
                             public ::testing::WithParamInterface<MuscleLegsCase> {};

// After the rows have written, Musclehead's legs get a second pass. Hidden legs lose both shapes.
// Shown legs without shoes lose shape 0, and also shape 1 unless a group 3 top is worn. Shown legs
// with shoes keep what the rows left.
TEST_P(PlayerMuscleLegsTest, HiddenLegsOrBareFeetClearWhatTheRowsWrote) {
    constexpr float kMarker = 77;
    const MuscleLegsCase& c = GetParam();
    BuildScene(CM::Musclehead);
    Frames(1);
    p.cm->currentApparel = p.cm->apparel1a;
    p.muscleLegs->gameObject().SetActive(c.legsShown);
    p.muscleLegs->SetBlendShapeWeight(0, kMarker);
    p.muscleLegs->SetBlendShapeWeight(1, kMarker);
    if (c.shoes) p.Garment(0, Item::Shoes)->SetActive(true);
    // The top comes from 3a or 3b while 1a stays the current outfit, so the group 3 check has to
    // look beyond the current outfit.
    if (c.groupThreeTop >= 0) p.Garment(c.groupThreeTop, Item::Top)->SetActive(true);
    p.controller->SetMeasuredBlendShapes();
    EXPECT_EQ(p.muscleLegs->GetBlendShapeWeight(0), c.m0);
    EXPECT_EQ(p.muscleLegs->GetBlendShapeWeight(1), c.m1);
}

// LegsHidden is the strictest case: the shoes write 100 to shape 0 and 3a's top writes 100 to
// shape 1, yet both must end at 0. With bare feet and no group 3 top, even the untouched marker 77
// is cleared to 0.
INSTANTIATE_TEST_SUITE_P(
    Musclehead, PlayerMuscleLegsTest,
    ::testing::Values(MuscleLegsCase{"LegsHidden", false, true, 4, 0, 0},
                      MuscleLegsCase{"ShoesOnKeepTheOtherShape", true, true, -1, 100, 77},
                      MuscleLegsCase{"BareFeetNoGroupThreeTop", true, false, -1, 0, 0},
                      MuscleLegsCase{"BareFeetTop3a", true, false, 4, 0, 100},
                      MuscleLegsCase{"BareFeetTop3b", true, false, 5, 0, 100}),
    [](const ::testing::TestParamInfo<MuscleLegsCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------- outfit choice

struct OutfitCase {
    const char* name;
    int level;
    bool finalLevel;
    int overwrite;  // "OverwriteOutfit"
    int outfitUA;   // "OutfitUA", -100 = unset
    int expected;   // outfit index 0..11, -1 = any of the twelve
    bool logsUnknown;
};

class PlayerOutfitTest : public RunwayTest, public ::testing::WithParamInterface<OutfitCase> {};

// The level, the final-level flag and the two settings go in, and one of the twelve outfits comes
// out. With the overwrite on, the choice arrives late, so those cases wait for it before the
// shared checks run.
TEST_P(PlayerOutfitTest, TheLevelsOutfit) {
    const OutfitCase& c = GetParam();
    GameData::level = c.level;
    if (c.overwrite) Settings::SetInt("OverwriteOutfit", c.overwrite);
    // -100 leaves the key unwritten, which is a different case from storing a bad number such as
    // -1.
    if (c.outfitUA != -100) Settings::SetInt("OutfitUA", c.outfitUA);
    BuildScene();
    // The LevelManager exists only after BuildScene, and the flag has to be set before the frame
    // in which the outfit is chosen.
    level->finalLevel = c.finalLevel;
    Frames(1);
    if (c.overwrite == 1) {
        EXPECT_TRUE(p.cm->currentApparel.empty()) << "nothing chosen before the overwrite";
        // One frame before and twenty here make 0.42 s, and still nothing may be chosen. Six more
        // make 0.54 s, by which time the overwrite must have run.
        Frames(20);  // 0.4 s
        EXPECT_TRUE(p.cm->currentApparel.empty());
        Frames(6);
    }
    ASSERT_EQ(p.cm->currentApparel.size(), 5u);
    if (c.expected >= 0) {
        EXPECT_EQ(p.cm->currentApparel, *p.cm->OutfitAt(c.expected));
    } else {
        // The choice is random on an ordinary level, so any of the twelve passes. An outfit put
        // together from several others would not.
        bool found = false;
        for (int o = 0; o < ClothingManager::kOutfitCount; ++o)
            found |= p.cm->currentApparel == *p.cm->OutfitAt(o);
        EXPECT_TRUE(found);
    }
    // Checked in both directions: the message must appear for an index outside 0 to 11 and must
    // stay out of the log for a good or an unset one.
    EXPECT_EQ(Log::Contains(LogLevel::Info, "Cannot find outfit!"), c.logsUnknown);
    // The first pick-up dresses him whatever was chosen.
    p.controller->PutOnWearable(Item::Wig);
    EXPECT_EQ(p.controller->CountFemalePieces(), 1);
}

// The last three cases give indices outside the table: 12 is one past the end, -1 lies below it
// and 2147483647 is the largest 32-bit int. Each has to fall back to what the level would have
// given without an overwrite: outfit 0, outfit 9 or a random one.
INSTANTIATE_TEST_SUITE_P(
    Choices, PlayerOutfitTest,
    ::testing::Values(
        OutfitCase{"FirstLevel", 0, false, 0, -100, 0, false},
        OutfitCase{"FirstLevelIgnoresOutfitUAWithoutOverwrite", 0, false, 0, 5, 0, false},
        OutfitCase{"FinalLevel", 4, true, 0, -100, 9, false},
        OutfitCase{"OtherLevel", 3, false, 0, -100, -1, false},
        OutfitCase{"OverwriteFive", 3, false, 1, 5, 5, false},
        OutfitCase{"OverwriteUnsetIsFirst", 3, false, 1, -100, 0, false},
        OutfitCase{"OverwriteTwelveFallsBackToFirstLevel", 0, false, 1, 12, 0, true},
        OutfitCase{"OverwriteNegativeFallsBackToFinal", 4, true, 1, -1, 9, true},
        OutfitCase{"OverwriteHugeFallsBackToRandom", 3, false, 1, 2147483647, -1, true}),
    [](const ::testing::TestParamInfo<OutfitCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerApparelTest, AnUnknownOverwriteLaterKeepsTheOutfitInUse) {
    BuildScene();
    Frames(1);
    p.controller->PutOnWearable(Item::Wig);
    Settings::SetInt("OutfitUA", 40);
    // Called directly, so there is no delay to wait for. Index 40 names no outfit; since one is
    // already in use, it stays, together with the wig he has on.
    p.controller->OverwriteOutfit();
    EXPECT_EQ(p.cm->currentApparel, p.cm->apparel1a);
    EXPECT_EQ(p.controller->CountFemalePieces(), 1);
}

TEST_F(PlayerApparelTest, ASlotNumberOutsideTheOutfitIsAGemNotACrash) {
    BuildScene();
    Frames(1);
    // A slot number with no entry in the outfit must be refused before it is used as an index.
    // Each of the three gives a gem instead, hence the HUD's count of 3.
    for (int bad : {-1, 5, 1000}) p.controller->PutOnWearable(static_cast<Item>(bad));
    EXPECT_EQ(p.controller->CountFemalePieces(), 0);
    EXPECT_EQ(hud->gems, 3);
    EXPECT_EQ(p.cm->OutfitAt(-1), nullptr);
    EXPECT_EQ(p.cm->OutfitAt(12), nullptr);
    // An outfit authored short of slots loses only what it has.
    p.cm->currentApparel.resize(2);
    // After the cut to two entries, the make-up still has a slot and the shoes do not, so these
    // two calls add one piece. The loss that follows must pick from the two entries left, not from
    // five.
    p.controller->PutOnWearable(Item::MakeUp);
    p.controller->PutOnWearable(Item::Shoes);
    EXPECT_EQ(p.controller->CountFemalePieces(), 1);
    p.controller->RemoveRandomWearable();
    EXPECT_EQ(p.controller->CountFemalePieces(), 0);
}

// ---------------------------------------------------------------- pick-ups

TEST_F(PlayerApparelTest, SimplerItemsShowTheAlternativeLookForEverySlotButMakeUp) {
    // No player is built here: the pick-up chooses its own look in its first frame, from the flag
    // and its slot. The flag is therefore set before each pick-up is made.
    for (bool simpler : {false, true}) {
        ABTestManager::simplerItems = simpler;
        for (int s = 0; s < kItemCount; ++s) {
            SceneObject* pick = engine->CreateObject("pickUp");
            auto* w = pick->AddComponent<Wearable>();
            w->currentItem = static_cast<Item>(s);
            w->originalModel = SceneObject::Create("originalModel", &pick->transform());
            w->lipstickABTest = SceneObject::Create("lipstickABTest", &pick->transform());
            // Starts hidden while the original model is visible, so when the alternative is due
            // the Wearable has to switch both objects.
            w->lipstickABTest->SetActive(false);
            Frames(1);
            const bool alternative = simpler && s != static_cast<int>(Item::MakeUp);
            EXPECT_EQ(w->lipstickABTest->activeSelf(), alternative) << simpler << " slot " << s;
            EXPECT_EQ(w->originalModel->activeSelf(), !alternative) << simpler << " slot " << s;
        }
    }
}

// The tag and the collider sit on a child, while the Wearable is on the parent. The contact must
// find the item through the child and then destroy the parent, not just the volume that was
// touched.
TEST_F(PlayerApparelTest, APickUpWhoseVolumeIsAChildGoesAsAWhole) {
    BuildScene();
    Frames(1);
    Ref<SceneObject> pick = engine->CreateObject("pickUp");
    pick->transform().SetPosition(p.controller->transform().position());
    pick->AddComponent<Wearable>()->currentItem = Item::Shoes;
    SceneObject* volume = SceneObject::Create("volume", &pick->transform());
    volume->tag = "Wearable";
    volume->AddComponent<BoxCollider>();
    Frames(1);
    EXPECT_FALSE(pick);
    EXPECT_TRUE(p.Current(Item::Shoes)->activeSelf());
}

// ---------------------------------------------------------------- what a contact shows

// A knocked-off garment flies off as a copy, a pick-up pops and flashes in the colour of what he
// puts on, and a rival's bump shakes the camera and steps her figure past him; none of it
// touches what the run reads (the garments worn, the rival's place).
TEST_F(PlayerApparelTest, KnocksAndPickUpsShowThemselves) {
    BuildScene();
    auto* rigPoses = engine->Find("CameraManager")->AddComponent<CameraRigPoses>();
    Frames(1);
    // Searches the scene afresh on each call, since the flying copies come and go between the
    // checks.
    auto flying = [&] { return engine->FindObjectsOfType<FlyingGarment>(); };
    auto* flash = SceneObject::Create("pickUpParticles", &p.controller->transform())
                      ->AddComponent<ParticleSystem>();
    // Keeps the effect from starting by itself, so the play count of 1 below belongs to the
    // pick-up.
    flash->playOnAwake = false;
    p.controller->pickUpParticles = flash;
    auto* skirt = p.Current(Item::Skirt)->AddComponent<MeshRenderer>();
    skirt->SetSharedMesh("Box");
    // The pick-up itself gets no colour further down, so finding this one on the flash shows it
    // was read from the garment he puts on.
    skirt->SetColor({0.2f, 0.8f, 0.4f, 1});

    // A pick-up: the skirt goes on, the pick-up pops where it was and the flash is the skirt's.
    Ref<SceneObject> pick = engine->CreateObject("pickUp");
    pick->transform().SetPosition(p.controller->transform().position());
    pick->AddComponent<Wearable>()->currentItem = Item::Skirt;
    pick->AddComponent<MeshRenderer>()->SetSharedMesh("Box");
    pick->tag = "Wearable";
    pick->AddComponent<BoxCollider>();
    Frames(1);
    EXPECT_FALSE(pick);
    EXPECT_TRUE(p.Current(Item::Skirt)->activeSelf());
    ASSERT_EQ(flying().size(), 1u);
    EXPECT_EQ(flash->startColor, (Color{0.2f, 0.8f, 0.4f, 1}));
    EXPECT_EQ(flash->playCount(), 1);
    // 30 frames are 0.6 s, enough for the pop to end and remove its object. The list must be empty
    // before the hazard, or the count of one below would mix the two.
    Frames(30);
    EXPECT_TRUE(flying().empty()) << "the pop is over";

    // A hazard: the skirt comes off and a copy of it flies.
    Volume("Hazard", p.controller->transform().position());
    Frames(1);
    EXPECT_FALSE(p.Current(Item::Skirt)->activeSelf());
    ASSERT_EQ(flying().size(), 1u);
    // The skirt is the only garment worn, so it must be the one lost. The copy carries the skirt's
    // name within its own.
    EXPECT_NE(flying()[0]->gameObject().name.find(p.Current(Item::Skirt)->name), std::string::npos);
    Frames(60);
    EXPECT_TRUE(flying().empty());

    // A rival walker: the camera jolts and her figure steps aside, away from him, while she
    // stays where the run has her.
    Wear({Item::Wig});
    // He stands at x = 0.5 and the rival at x = 1. The one-unit box reaches from 0.5 to 1.5 and
    // his capsule from 0.1 to 0.9, so they touch, with the rival clearly on the greater-x side.
    p.controller->transform().SetPosition({0.5f, 0, 0});
    SceneObject* rival = Volume("RivalHazard", {1, 0, 0});
    auto* walker = rival->AddComponent<HazardDrag>();
    SceneObject* figure = SceneObject::Create("anim", &rival->transform());
    walker->anim = figure->AddComponent<Animator>(AnimatorController::Create("Walker"));
    Frames(1);
    EXPECT_TRUE(p.anim->GetBool("Falling"));
    EXPECT_TRUE(rigPoses->isShaking());
    // Half a second more, after which the shake must have ended and the sidestep must have reached
    // its full distance.
    Frames(25);
    EXPECT_FALSE(rigPoses->isShaking());
    // Only the child figure moves, by 0.9 in its local x and away from the player. The check below
    // holds the rival's own object at x = 1, the place the run goes by.
    EXPECT_NEAR(figure->transform().localPosition().x, 0.9f, 1e-3f) << "stepped to her right";
    EXPECT_NEAR(rival->transform().position().x, 1, 1e-5f);
}
