// The home model as a returning player sees it, through a strut-sim session: a save wearing
// pieces launches into the home scene with the model dressed, a piece changed while the scene
// runs shows on the next frame, and a save naming a piece the model lacks shows nothing there.
#include <gtest/gtest.h>

#include <string>

#include "apps/strut-sim/SimScript.h"
#include "game/state/GameData.h"
#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

// Drives a session through the dressing commands and reads the result back from the "dressup"
// object of a dump. Pieces reach the model by two routes, from the save at launch and from a wear
// command while the scene runs, and the tests cover both.
class DressupSimTest : public SessionFixture {
  protected:
    DressupSimTest() : SessionFixture("strut-dressup-sim") {}
    // The reference points into the dump passed in, so it has to be fetched again after that dump
    // is replaced.
    static const Json& Model(const Json& d) {
        const Json* m = d.Find("dressup");
        EXPECT_TRUE(m && m->isObject()) << d.Dump();
        return *m;
    }
    // Gives the slot's whole list as JSON text, so one comparison checks both which pieces show
    // and that no others do; a bare slot reads "[]".
    static std::string Shown(const Json& d, const char* slot) {
        return Model(d).Find("shown")->Find(slot)->Dump();
    }
};

TEST_F(DressupSimTest, ASaveWearingPiecesLaunchesIntoHomeWithTheModelDressed) {
    GameData::Initialize();
    GameData::level = 4;
    GameData::hair = 1;
    GameData::makeup = 3;
    GameData::top = 2;
    // Zero is a real piece and shows as skirt0; an empty slot is -1.
    GameData::skirt = 0;
    GameData::heel = 5;
    ASSERT_TRUE(GameData::SaveGameData());
    GameProcess::Reset();  // a new process reads it from the file
    Do("launch\nwait 1\n");
    const Json d = Dump();
    ASSERT_EQ(d.Find("scene")->Find("index")->asInt(), 1) << d.Dump();
    const Json& m = Model(d);
    EXPECT_EQ(m.Find("hair")->asInt(), 1);
    EXPECT_EQ(Shown(d, "hair"), R"(["hair1"])");
    EXPECT_EQ(Shown(d, "makeup"), R"(["makeup3"])");
    // No jewelry is set above: it follows the makeup index, so makeup 3 brings jewelry3 with it.
    EXPECT_EQ(Shown(d, "jewelry"), R"(["jewelry3"])");
    EXPECT_EQ(Shown(d, "top"), R"(["top2"])");
    EXPECT_EQ(Shown(d, "skirt"), R"(["skirt0"])");
    EXPECT_EQ(Shown(d, "heel"), R"(["heel5"])");
    EXPECT_EQ(m.Find("maleShown")->Dump(), R"({"face":false,"torso":false,"legs":false})");
    EXPECT_EQ(m.Find("state")->asString(), "EventIdle");
}

TEST_F(DressupSimTest, APieceChangedWhileHomeRunsShowsOnTheNextFrame) {
    Do("level 2\nwear top 1\nlaunch\nwait 1\n");
    Json d = Dump();
    ASSERT_EQ(d.Find("scene")->Find("index")->asInt(), 1);
    EXPECT_EQ(Shown(d, "top"), R"(["top1"])");
    EXPECT_EQ(Shown(d, "hair"), "[]");
    EXPECT_EQ(Model(d).Find("maleShown")->Dump(), R"({"face":true,"torso":false,"legs":true})");
    // Both changes must show after a single frame, and top4 has to replace top1 rather than join
    // it.
    Do("wear top 4\nwear hair 3\nframes 1\n");
    d = Dump();
    EXPECT_EQ(Shown(d, "top"), R"(["top4"])");
    EXPECT_EQ(Shown(d, "hair"), R"(["hair3"])");
    EXPECT_EQ(d.Find("gameData")->Find("hair")->asInt(), 3) << "saved as the shop saves it";
    // Taking the top off empties the slot, but the torso it hid stays hidden, so maleShown cannot
    // be worked out from the pieces worn now.
    Do("wear top -1\nframes 1\n");
    d = Dump();
    EXPECT_EQ(Shown(d, "top"), "[]");
    EXPECT_FALSE(Model(d).Find("maleShown")->Find("torso")->asBool()) << "the swap holds";
}

// The save's worn pieces dress the home model, not the runner: a run keeps the level's outfit.
TEST_F(DressupSimTest, APieceChangedDuringARunIsSavedAndLeavesTheRunnersOutfit) {
    Do("launch\nwait 1\ntap startControl\nwait 2\n");
    // Taken as text before the wear commands, as the baseline the later dump must still match.
    const std::string worn = Dump().Find("player")->Find("worn")->Dump();
    Do("wear top 2\nwear hair 1\nframes 2\n");
    const Json d = Dump();
    EXPECT_TRUE(d.Find("gameManager")->Find("playing")->asBool());
    EXPECT_EQ(d.Find("gameData")->Find("top")->asInt(), 2);
    EXPECT_EQ(d.Find("player")->Find("worn")->Dump(), worn);
    EXPECT_EQ(d.Find("player")->Find("pieces")->asInt(), 0);
    EXPECT_TRUE(d.Find("dressup")->isNull()) << "no home model in a level";
}

TEST_F(DressupSimTest, ASavedPieceTheModelLacksShowsNothingAndIsLoggedOnce) {
    // The wear command accepts 40 because it checks only the number's width; the missing garment
    // comes to light when the model dresses.
    Do("level 2\nwear skirt 40\nwear hair 2\nlaunch\nwait 1\n");
    Json d = Dump();
    EXPECT_EQ(Model(d).Find("skirt")->asInt(), -1);
    EXPECT_EQ(Shown(d, "skirt"), "[]");
    EXPECT_TRUE(Model(d).Find("maleShown")->Find("legs")->asBool());
    EXPECT_EQ(Shown(d, "hair"), R"(["hair2"])") << "the other slots dress as saved";
    // A second of frames has run by now, so a warning repeated on every frame would count far
    // above one.
    int warnings = 0;
    for (const Json& line : d.Find("log")->asArray())
        if (line.Find("text")->asString().find("no garment 40 in skirtList") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1) << d.Find("log")->Dump();
    // A dump's log holds only the lines since the previous dump, so this one would show a late
    // repeat.
    Do("wait 1\n");
    d = Dump();
    for (const Json& line : d.Find("log")->asArray())
        EXPECT_EQ(line.Find("text")->asString().find("no garment"), std::string::npos);
}

TEST_F(DressupSimTest, TheWearCommandTakesASlotKeyAndA32BitPiece) {
    // 4294967296 is 2^32, which would wrap to 0, a real piece, if it were cut to 32 bits instead
    // of refused.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wear hat 1\n", "'hat' is not one of hair, makeup, top, skirt, heel"},
        {"wear hair\n", "wear SLOT PIECE"},
        {"wear hair two\n", "not a 32-bit whole number: 'two'"},
        {"wear hair 4294967296\n", "not a 32-bit whole number"},
    };
    for (const auto& c : cases) {
        try {
            SimScript::Parse(c.script);
            ADD_FAILURE() << c.script << " was taken";
        } catch (const SimError& e) {
            EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
        }
    }
    // -2147483648 is the lowest 32-bit value; parsing alone does not ask whether such a piece
    // exists.
    EXPECT_NO_THROW(SimScript::Parse("wear heel -1\nwear top -2147483648\n"));
}

}  // namespace
