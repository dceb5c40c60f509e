// A new player's first launch through the strut-sim binary, from the start screen to the home
// scene: the start tap, the first level's twerk won, the judges' win, the win screen's bonus
// declined, and the wipe home with the level and the coins saved.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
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

// Copies the panel names out of one dump as plain strings, in dump order, so that Has can search
// them. The dump must carry a `panels` array, since the result of Find is dereferenced directly.
std::vector<std::string> Panels(const Json& d) {
    std::vector<std::string> out;
    for (const Json& p : d.Find("panels")->asArray()) out.push_back(p.asString());
    return out;
}

// Compares whole strings, so a panel's name must be given in full, and a log line matches only if
// it says exactly `s`.
bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(FirstLaunchSimTest, ANewPlayerWinsTheFirstLevelAndComesHome) {
    TempDataFolder folder;
    folder.Create("strut-first-launch");
    const fs::path dir = fs::path(folder.path());
    // Standard output and standard error go to separate files: every line of out.txt has to parse
    // as JSON, while err.txt is kept for the failure message.
    const std::string command = std::string(STRUT_BINARY_DIR) + "/apps/strut-sim/strut-sim run " +
                                STRUT_TEST_SOURCE_DIR + "/scripts/first-launch-home.sim --data " +
                                (dir / "data").string() + " >" + (dir / "out.txt").string() +
                                " 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so WIFEXITED has to hold before
    // WEXITSTATUS means anything.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(dir / "err.txt");
    std::vector<Json> dumps;
    std::vector<std::string> log;
    std::istringstream out(ReadAll(dir / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        Json j;
        JsonError e;
        ASSERT_TRUE(Json::Parse(line, j, e)) << line;
        // The log lines of all dumps gather in one list, while an error-level line fails the test
        // at once without ending the parsing.
        for (const Json& l : j.Find("log")->asArray()) {
            log.push_back(l.Find("text")->asString());
            EXPECT_NE(l.Find("level")->asString(), "error") << l.Find("text")->asString();
        }
        dumps.push_back(std::move(j));
    }
    // Both files have been read by now, so the folder can go before the checks, which work from
    // memory.
    folder.Remove();
    ASSERT_EQ(dumps.size(), 3u);

    const Json& start = dumps[0];
    EXPECT_EQ(start.Find("scene")->Find("name")->asString(), "Level1");
    EXPECT_TRUE(Has(Panels(start), "Canvas/menuMain")) << "the first level waits for a tap";
    EXPECT_EQ(start.Find("gameData")->Find("level")->asInt(), 0);

    const Json& won = dumps[1];
    EXPECT_TRUE(Has(Panels(won), "Canvas/winMenu"));
    EXPECT_FALSE(Has(Panels(won), "Canvas/loseMenu"));
    // `log` spans the whole run, so these two lines are looked for in any dump, not just in this
    // one.
    EXPECT_TRUE(Has(log, "Cleared level_1_1")) << "the twerk";
    EXPECT_TRUE(Has(log, "Cleared level_1_2")) << "the judges";
    EXPECT_TRUE(won.Find("win")->Find("buttons")->Find("bonusNoThanksButton")->asBool());
    // The saved level counts from zero: 0 at the start, 1 once the level logged as level_1 is won,
    // already while the win screen is up.
    EXPECT_EQ(won.Find("gameData")->Find("level")->asInt(), 1);
    EXPECT_EQ(won.Find("gameData")->Find("gems")->asInt(), 200);

    const Json& home = dumps[2];
    EXPECT_EQ(home.Find("scene")->Find("name")->asString(), "Home");
    EXPECT_TRUE(Has(Panels(home), "Canvas/homeMenu"));
    EXPECT_FALSE(Has(Panels(home), "Canvas/winMenu"));
    EXPECT_EQ(home.Find("gameData")->Find("level")->asInt(), 1) << "the next level is saved";
    // The same 200 as on the win screen, so neither the declined bonus nor the way home added
    // coins.
    EXPECT_EQ(home.Find("gameData")->Find("gems")->asInt(), 200) << "the base reward only";
    // A first-timer with no wig is walked through his first purchase: the hand on the wigs.
    EXPECT_EQ(home.Find("shop")->Find("tutorialStage")->asString(), "OpenShop");
    EXPECT_FALSE(home.Find("shop")->Find("home")->Find("startButton")->asBool())
        << "the start button waits for the tutorial";
}

}  // namespace
