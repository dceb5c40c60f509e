// The dump's saved state: every member of the save record, saved, read back by the next launch
// and shown under its own name, in file order after init and saveFilePath.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/strut-sim/StateDump.h"
#include "game/boot/GameProcess.h"
#include "game/state/GameData.h"
#include "tests/game/state/SavedMembers.h"
#include "tests/support/ProcessTest.h"

namespace {

// Checks that the saved part of the state dump agrees with what the save file carries from one
// launch to the next. One test takes the list from savedmembers::All() and, for each entry, starts
// a new game, marks that member, saves, resets the process and initializes again, so the value it
// compares has been through the file. The other pins the key order and the way a NaN float is
// shown. Both work on the static state of GameData, so the order of reset, initialize and dump
// matters.
class SavedMembersDumpTest : public GameProcessTest {
  protected:
    SavedMembersDumpTest() : GameProcessTest("strut-saved-members-dump") {}
    // The dump is written out as text and parsed again, so the tests see what a reader of the JSON
    // gets. A dump without "gameData" gives a null value here instead of a null pointer being
    // followed.
    static Json GameDataDump() {
        Json d;
        JsonError error;
        EXPECT_TRUE(Json::Parse(StateDump("").Dump(nullptr), d, error)) << error.ToString();
        const Json* data = d.Find("gameData");
        return data ? *data : Json(nullptr);
    }
    // Returned as a list and not as a set, so two keys that swap places make a comparison fail.
    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.asObject()) keys.push_back(key);
        return keys;
    }
};

TEST_F(SavedMembersDumpTest, EverySavedMemberIsSavedLoadedAndShownUnderItsName) {
    const auto members = savedmembers::All();
    for (size_t i = 0; i < members.size(); ++i) {
        const auto& m = members[i];
        SCOPED_TRACE(m.name);
        GameProcess::Reset();
        // Without this the file saved in the previous round would be loaded, and newGame would
        // hold that round's mark.
        std::filesystem::remove(GameData::SaveFilePathFor());
        GameData::Initialize();  // a new game, saved
        const Json newGame = GameDataDump();
        const Json marked = m.mark(static_cast<int>(i));
        ASSERT_TRUE(GameData::SaveGameData());
        GameProcess::Reset();
        GameData::Initialize();  // the next launch reads it from the file

        const Json data = GameDataDump();
        // A member with `kept` set must show its new-game value after the reload, the others the
        // value that mark returned. Both sides are compared as JSON text, so the way a number is
        // written counts too.
        EXPECT_EQ(data.Find(m.name)->Dump(), (m.kept ? *newGame.Find(m.name) : marked).Dump());
        EXPECT_EQ(Keys(data), Keys(newGame));
    }
}

TEST_F(SavedMembersDumpTest, KeysStayInFileOrderAndAFloatJsonCannotHoldIsNull) {
    GameData::Initialize();
    // Set in memory only and not saved. JSON has no NaN, so the value has to come out as null, or
    // the text would no longer parse in GameDataDump.
    GameData::playTime = std::nanf("");
    const Json data = GameDataDump();
    EXPECT_EQ(Keys(data), (std::vector<std::string>{"init",
                                                    "saveFilePath",
                                                    "build",
                                                    "gifNumber",
                                                    "screenshotNumber",
                                                    "screenshotResolution",
                                                    "screenShake",
                                                    "musicVolume",
                                                    "sfxVolume",
                                                    "playTime",
                                                    "level",
                                                    "gems",
                                                    "unlockProgression",
                                                    "unlockItem",
                                                    "hair",
                                                    "makeup",
                                                    "top",
                                                    "skirt",
                                                    "heel",
                                                    "hairsUnlocked",
                                                    "makeupsUnlocked",
                                                    "topsUnlocked",
                                                    "skirtsUnlocked",
                                                    "heelsUnlocked"}));
    EXPECT_TRUE(data.Find("playTime")->isNull());
    EXPECT_EQ(data.Find("screenShake")->asInt(), 10) << "the other members are still shown";
}

}  // namespace
