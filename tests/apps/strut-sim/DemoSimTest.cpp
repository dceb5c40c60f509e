// The local demo through the strut-sim binary (--demo): a new player with no settings file plays
// the first level through a rewarded revive and a rewarded multiplier on the local test network;
// with a network configured in the settings the demo is off and its keys are nowhere.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/Json.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

class DemoSimTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_.Create("strut-demo-sim"); }
    void TearDown() override { folder_.Remove(); }
    fs::path Dir() const { return fs::path(folder_.path()); }
    fs::path Data() const { return Dir() / "data"; }

    // Runs `script` (a file under scripts/, or the text given) with strut-sim run --demo; the
    // dumps, and every log line of them.
    void Run(const std::string& scriptPath) {
        const std::string command =
            std::string(STRUT_BINARY_DIR) + "/apps/strut-sim/strut-sim run " + scriptPath +
            " --demo --data " + Data().string() + " >" + (Dir() / "out.txt").string() + " 2>" +
            (Dir() / "err.txt").string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(Dir() / "err.txt");
        std::istringstream out(ReadAll(Dir() / "out.txt"));
        for (std::string line; std::getline(out, line);) {
            Json j;
            JsonError e;
            ASSERT_TRUE(Json::Parse(line, j, e)) << line;
            for (const Json& l : j.Find("log")->asArray())
                log_.push_back(l.Find("level")->asString() + " " + l.Find("text")->asString());
            dumps_.push_back(std::move(j));
        }
    }
    void RunText(const std::string& text) {
        std::ofstream(Dir() / "script.sim") << text;
        Run((Dir() / "script.sim").string());
    }
    static std::vector<std::string> Ads(const Json& d) {
        std::vector<std::string> out;
        for (const Json& a : d.Find("ads")->asArray())
            out.push_back(a.Find("placement")->asString() + " " + a.Find("outcome")->asString());
        return out;
    }
    static bool Demo(const Json& d) { return d.Find("services")->Find("demo")->asBool(); }
    static bool Shown(const Json& d, const std::string& panel) {
        for (const Json& p : d.Find("panels")->asArray())
            if (p.asString() == panel) return true;
        return false;
    }

    TempDataFolder folder_;
    std::vector<Json> dumps_;
    std::vector<std::string> log_;
};

TEST_F(DemoSimTest, ANewPlayerRevivesAndMultipliesOnTheLocalTestNetwork) {
    Run(std::string(STRUT_TEST_SOURCE_DIR) + "/scripts/demo-revive-multiplier.sim");
    ASSERT_EQ(dumps_.size(), 6u);
    for (const std::string& line : log_)
        EXPECT_EQ(line.rfind("info ", 0), 0u) << "a new player's launch says nothing to act on";

    const Json& start = dumps_[0];
    EXPECT_TRUE(Demo(start));
    EXPECT_EQ(start.Find("scene")->Find("name")->asString(), "Level1");
    EXPECT_TRUE(start.Find("prefs")->asObject().empty()) << "no settings file, and none made";

    const Json& lost = dumps_[1];
    EXPECT_EQ(lost.Find("lose")->Find("offer")->asString(), "revive");
    EXPECT_TRUE(Shown(dumps_[2], "AdPanel/Network")) << "the local test network's panel";
    EXPECT_TRUE(dumps_[2].Find("lose")->Find("adPending")->asBool());

    const Json& revived = dumps_[3];
    EXPECT_EQ(Ads(revived), std::vector<std::string>{"Revive success"});
    EXPECT_TRUE(revived.Find("gameManager")->Find("playing")->asBool());
    EXPECT_FALSE(revived.Find("lose")->Find("shown")->asBool());

    const Json& won = dumps_[4];
    ASSERT_TRUE(won.Find("win")->Find("shown")->asBool());
    EXPECT_EQ(won.Find("gameData")->Find("gems")->asInt(), 200) << "the base reward";

    const Json& home = dumps_[5];
    EXPECT_EQ(Ads(home), std::vector<std::string>{"RewardMultiplier success"});
    EXPECT_EQ(home.Find("scene")->Find("name")->asString(), "Home");
    EXPECT_GE(home.Find("gameData")->Find("gems")->asInt(), 600) << "three times or more";

    // The demo's keys live in memory only: nothing of them reached the data folder.
    for (const auto& entry : fs::recursive_directory_iterator(Data())) {
        if (!entry.is_regular_file()) continue;
        const std::string text = ReadAll(entry.path());
        EXPECT_EQ(text.find("AdSdkKey"), std::string::npos) << entry.path();
        EXPECT_EQ(text.find("demo-"), std::string::npos) << entry.path();
    }
}

TEST_F(DemoSimTest, AConfiguredNetworkTurnsTheDemoOff) {
    // A network key alone: the network starts on it, and nothing else is filled in for it.
    RunText("pref AdSdkKey " + std::string(86, 'k') + "\nlaunch\nwait 2\ndump\n");
    ASSERT_EQ(dumps_.size(), 1u);
    EXPECT_FALSE(Demo(dumps_[0]));
    bool initialised = false;
    for (const std::string& line : log_) initialised |= line == "info Ad network: initialised";
    EXPECT_TRUE(initialised) << "on the configured key";
    bool attributionOff = false;
    for (const std::string& line : log_)
        attributionOff |= line.rfind("warning Attribution: no API key configured", 0) == 0;
    EXPECT_TRUE(attributionOff) << "a configured build missing a key is told so";
    bool defaults = false;
    for (const std::string& line : log_)
        defaults |= line.find("the local demo serves") != std::string::npos;
    EXPECT_FALSE(defaults);
}

}  // namespace
