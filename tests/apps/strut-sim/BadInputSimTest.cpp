// Hostile or merely odd inputs through a whole strut-sim session: a save with values play never
// makes, stored settings of the wrong kind, remote configuration of the wrong kind. Each launch
// reaches home, starts a level and walks it to the stage, with no error logged; what the game
// cannot use is named in a warning.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

struct BadInput {
    const char* name;
    std::function<void()> save;  // changes to a saved game before the launch
    const char* script;          // prefs and remote lines before the launch
    std::vector<const char*> warnings;
};

std::vector<BadInput> Cases() {
    return {
        {"HugestLevelAndNegativeGems",
         [] {
             GameData::level = INT_MAX;
             GameData::gems = -5;
         },
         "",
         {}},
        {"NegativeLevel", [] { GameData::level = INT_MIN; }, "", {}},
        {"UnlockProgressFarOutOfRange",
         [] {
             GameData::level = 3;
             GameData::unlockItem = 99;
             GameData::unlockProgression = 1e30f;
         },
         "",
         {}},
        {"PiecesNoModelHas",
         [] {
             GameData::level = 2;
             GameData::hair = 999;
             GameData::heel = -50;
             GameData::top = INT_MAX;
             GameData::hairsUnlocked.Add(999);
             GameData::hairsUnlocked.Add(-7);
             GameData::topsUnlocked.Add(INT_MIN);
         },
         "",
         {"no garment 999 in hairList", "no garment -50 in heelList",
          "no garment 2147483647 in topList"}},
        {"StoredSettingsOfTheWrongKind",
         [] { GameData::level = 2; },
         "pref tut abc\npref Sound 77\npref RemoteConfigOutcome 12\npref cheatsObtained -1\n",
         {}},
        {"RemoteConfigurationOfTheWrongKind",
         [] { GameData::level = 2; },
         "remote int_timer -5\nremote int_start three\nremote ban_active 7\n",
         {"\"int_timer\" is -5, a negative cooldown; using the default 45",
          "\"int_start\" is \"three\", not a number; using the default 3",
          "\"ban_active\" is \"7\", not true or false; using the default false"}},
    };
}

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class BadInputSimTest : public SessionFixture, public ::testing::WithParamInterface<BadInput> {
  protected:
    BadInputSimTest() : SessionFixture("strut-bad-input-sim") {}
};

TEST_P(BadInputSimTest, LaunchesHomeAndPlaysALevelWithNoErrorAndSaysWhatItCannotUse) {
    const BadInput& c = GetParam();
    GameData::Initialize();
    c.save();
    ASSERT_TRUE(GameData::SaveGameData());
    GameProcess::Reset();  // a new process reads it from the file
    Do(std::string(c.script) + "launch\nwait 3\n");
    Json d = Dump();
    ASSERT_EQ(d.Find("scene")->Find("index")->asInt(), 1) << d.Dump();
    Do("scene 2\nwait 40\n");
    d = Dump();
    ASSERT_EQ(d.Find("scene")->Find("index")->asInt(), 2) << d.Dump();
    const Json* player = d.Find("player");
    ASSERT_TRUE(player && player->isObject()) << d.Dump();
    // He walked the runway to the stage (the shortest level's is 16 m on).
    EXPECT_GT(player->Find("position")->asArray()[2].asDouble(), 15) << player->Dump();
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "")) << d.Find("log")->Dump();
    for (const char* w : c.warnings)
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, w)) << w << "\n" << d.Find("log")->Dump();
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputSimTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
