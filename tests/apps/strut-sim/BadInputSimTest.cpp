// Hostile or merely odd inputs through a whole strut-sim session: a save with values play never
// makes, stored settings of the wrong kind, remote configuration of the wrong kind. Each launch
// reaches home, starts a level and walks it to the stage, with no error logged; what the game
// cannot use is named in a warning.
//
// And hostile inputs to the binary itself: scripts that are no file to read, numbers that would
// run for ever or wrap round, a remote configuration path naming what must not be written, a
// bot data folder holding what the bot did not make. Each is refused with its reason and exit 2,
// or left as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/strut-sim/SimScript.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "tests/apps/strut-sim/SessionFixture.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataFolder.h"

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

namespace fs = std::filesystem;

class BadBinaryInputTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_.Create("strut-bad-binary-input"); }
    void TearDown() override { folder_.Remove(); }

    struct Result {
        int exitCode = -1;
        std::string out, err;
    };
    // strut-sim with these arguments; what it printed, and how it ended.
    Result Sim(const std::string& args) {
        const fs::path dir = folder_.path();
        const std::string command = std::string(STRUT_BINARY_DIR) + "/apps/strut-sim/strut-sim " +
                                    args + " >" + (dir / "out.txt").string() + " 2>" +
                                    (dir / "err.txt").string();
        const int status = std::system(command.c_str());
        Result r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(dir / "out.txt");
        r.err = ReadAll(dir / "err.txt");
        return r;
    }
    // A script of this text in the test's folder, run.
    Result Script(const std::string& text, const std::string& args = "") {
        const std::string path = Path("script.sim");
        std::ofstream(path, std::ios::binary) << text;
        return Sim("run " + path + " " + args);
    }
    std::string Path(const std::string& name) const {
        return (fs::path(folder_.path()) / name).string();
    }

    TempDataFolder folder_;
};

// Read as the game reads its files: a device, a pipe or a folder is refused before any read (a
// pipe with no writer would otherwise wait for ever), a file past the size allowed unread.
TEST_F(BadBinaryInputTest, AScriptThatIsNoRegularFileOfASensibleSizeIsRefusedAtOnce) {
    const std::string pipe = Path("pipe.sim"), folder = Path("folder.sim"), large = Path("large");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder);
    std::ofstream(large, std::ios::binary) << std::string(SimScript::kMaxBytes + 1, '#');
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/zero", "not a regular file"},  {pipe, "not a regular file"},
        {folder, "not a regular file"},       {large, "larger than the 1048576 bytes allowed"},
        {Path("missing.sim"), "cannot open"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        const Result r = Sim("run " + path);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.find("strut-sim: cannot read the script " + path + ": "), 0u) << r.err;
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// Numbers that would run a line for days of frames, fall out of a float or a clock, or wrap round
// to another scene: refused at their line, and (but for the scene, which needs the game's list)
// before the script's first line runs.
TEST_F(BadBinaryInputTest, NumbersOutOfRangeAreRefusedAtTheirLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"launch\nwait 1e9\n", 2, "out of range: '1e9', wait takes 0 to 3600 seconds"},
        {"launch\nwait 1e30\n", 2, "out of range: '1e30'"},
        {"launch\nwait 3600.5\n", 2, "out of range: '3600.5'"},
        {"launch\nwait nan\n", 2, "not a number: 'nan'"},
        {"launch\nwait inf\n", 2, "not a number: 'inf'"},
        {"launch\nframes 1000001\n", 2, "out of range: '1000001', frames takes 0 to 1000000"},
        {"launch\nframes 1000000000000\n", 2, "out of range: '1000000000000'"},
        {"launch\nframes 99999999999999999999\n", 2, "not a whole number"},
        {"launch\nframes 1e12\n", 2, "not a whole number: '1e12'"},
        {"launch\ndrag 1 1e9\n", 2, "out of range: '1e9', a drag takes 0 to 3600 seconds"},
        {"launch\ndrag 1e39 1\n", 2, "out of range: '1e39', a pixel position takes"},
        {"launch\ndown 10 -1e39\n", 2, "out of range: '-1e39'"},
        {"launch\nmove 1e7 10\n", 2, "out of range: '1e7'"},
        {"clock 1e30\n", 1, "out of range: '1e30', clock takes 0 to 3153600000 seconds"},
        {"launch\nwait 0.1\nscene 4294967299\n", 3, "no scene '4294967299': the scenes are 0 to 9"},
        {"launch\nwait 0.1\nscene -1\n", 3, "no scene '-1': the scenes are 0 to 9"},
        {"launch\nwait 0.1\nscene 10\n", 3, "no scene '10'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Result r = Script(std::string(c.script) + "dump\n");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("script.sim:" + std::to_string(c.line) + ": " + c.message),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << "nothing after the bad line ran";
    }
    // The bounds themselves are taken.
    EXPECT_NO_THROW(
        SimScript::Parse("wait 3600\nframes 1000000\ndrag -1000000 3600\n"
                         "down 1000000 -1000000\nclock 3153600000\n"));
}

// The remote configuration's path is a setting and may name anything: the script changes a
// regular file holding a configuration, or makes one, and leaves anything else as it is.
TEST_F(BadBinaryInputTest, RemoteWritesOnlyARegularFileThatHoldsAConfiguration) {
    const std::string target = Path("elsewhere.txt"), link = Path("link.json");
    const std::string save = Path("save.dat"), config = Path("config.json");
    std::ofstream(target) << "not the game's";
    fs::create_symlink(target, link);
    std::ofstream(save, std::ios::binary) << std::string("\0\1\2 a save", 10);
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/zero", "is not a regular file; not replaced"},
        {Path(""), "is not a regular file; not replaced"},
        {link, "is not a regular file; not replaced"},
        {save, "holds no object of key to value; not replaced"},
        {Path("no-folder/config.json"), "cannot write the remote configuration at"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        const Result r = Script("pref RemoteConfigPath " + path + "\nremote int_start 7\n");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("script.sim:2: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadAll(target), "not the game's");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(save), std::string("\0\1\2 a save", 10));
    EXPECT_FALSE(fs::exists(Path("no-folder")));

    // A configuration is added to, and an empty file taken as an empty configuration.
    std::ofstream(config) << "{\"hard_level\":true}";
    std::ofstream(Path("empty.json"));
    Result r = Script("pref RemoteConfigPath " + config + "\nremote int_start 7\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(config), "{\"hard_level\":true,\"int_start\":7}\n");
    r = Script("pref RemoteConfigPath " + Path("empty.json") + "\nremote int_start 7\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(Path("empty.json")), "{\"int_start\":7}\n");
}

// The bot plays in folders it makes itself under --data and removes only those: what was there
// before, a folder named as a run's folder was once named included, is left as it was.
TEST_F(BadBinaryInputTest, TheBotLeavesWhatItsDataFolderHeldBefore) {
    const fs::path data = Path("bot");
    fs::create_directories(data / "run-1/User/Data");
    std::ofstream(data / "keep.txt") << "mine";
    std::ofstream(data / "run-1/User/Data/savedata.dat") << "a save of mine";
    const Result r = Sim("bot --levels 1-1 --runs 2 --skill 1 --data " + data.string());
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_EQ(ReadAll(data / "keep.txt"), "mine");
    EXPECT_EQ(ReadAll(data / "run-1/User/Data/savedata.dat"), "a save of mine");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"keep.txt", "run-1"})) << "its own folders are gone";
}

}  // namespace
