// What a plain launch of the window's game prints, under a virtual display: once what it runs on,
// and no warning or error when nothing needs a person's attention. A new player's data folder
// plays on the local demo; settings that configure a service turn it off, and what they leave
// missing is a warning. --verbose echoes every log line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ReadAll.h"
#include "tests/support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kStrut = std::string(STRUT_BINARY_DIR) + "/apps/strut/strut";

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class PlainLaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no xvfb-run here for a window";
        folder_.Create("strut-plain-launch");
    }
    void TearDown() override { folder_.Remove(); }
    fs::path Data() const { return fs::path(folder_.path()) / "data"; }

    // The game in its window for three seconds of its own clock (past the boot, the remote
    // configuration, the ad network's start and its first loads); what it wrote on standard error.
    std::string Launch(const std::string& flags = "") {
        const fs::path err = fs::path(folder_.path()) / "err.txt";
        const std::string command =
            "xvfb-run -a -s '-screen 0 600x1300x24' env ALSOFT_DRIVERS=null "
            "STRUT_DATA_DIR=" +
            Data().string() + " " + kStrut + " --quit-after 3 " + flags + " >/dev/null 2>" +
            err.string();
        const int status = std::system(command.c_str());
        const std::string text = ReadAll(err);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
        return text;
    }

    TempDataFolder folder_;
};

TEST_F(PlainLaunchTest, ANewPlayersLaunchSaysWhatItRunsOnAndWarnsOfNothing) {
    const std::string err = Launch();
    for (const char* line : {"strut: display   X11 ", "strut: renderer  ", "strut: sound     ",
                             "strut: data      ", "strut: services  local demo"})
        EXPECT_EQ(Count(err, std::string("\n") + line) + (err.rfind(line, 0) == 0), 1)
            << line << " once in:\n"
            << err;
    EXPECT_NE(err.find("strut: data      " + Data().string() + "\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("[warning]"), std::string::npos) << err;
    EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
    EXPECT_EQ(err.find("[info]"), std::string::npos) << "info waits for --verbose:\n" << err;

    const std::string verbose = Launch("--verbose");
    EXPECT_NE(verbose.find("[info] Fetching data...\n"), std::string::npos) << verbose;
    EXPECT_NE(verbose.find("[info] Ad network: initialised\n"), std::string::npos) << verbose;
    EXPECT_EQ(verbose.find("[warning]"), std::string::npos) << verbose;
}

TEST_F(PlainLaunchTest, SettingsThatConfigureAServiceTurnTheDemoOffAndWhatTheyLackIsAWarning) {
    fs::create_directories(Data());
    // An attribution key of its shape (test data, no service's), and no ad network key.
    std::ofstream(Data() / "settings.txt")
        << "strut-settings 1\ns AttributionApiKey " << std::string(32, 'A') << "\nend 1\n";
    const std::string err = Launch();
    EXPECT_NE(err.find("strut: services  configured in " + (Data() / "settings.txt").string()),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("[warning] Ad network: no SDK key is set; advertising stays off"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("local demo"), std::string::npos) << err;
}

// Before minutes of building, the play command finds out whether a window can open at all, and
// says what works without one.
TEST(PlayCommandTest, WithoutADisplayItSaysSoBeforeBuildingAndNamesTheWaysWithout) {
    TempDataFolder folder;
    folder.Create("strut-play-command");
    const fs::path err = fs::path(folder.path()) / "err.txt";
    const std::string play =
        (fs::path(STRUT_TEST_SOURCE_DIR) / ".." / ".." / ".." / "scripts" / "play.sh").string();
    const int status = std::system(
        ("env -u DISPLAY -u WAYLAND_DISPLAY bash " + play + " >/dev/null 2>" + err.string())
            .c_str());
    const std::string text = ReadAll(err);
    folder.Remove();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text;
    EXPECT_EQ(text.rfind("play.sh: no display here", 0), 0u) << text;
    for (const char* way : {"xvfb-run", "scripts/screenshots.sh", "--screenshot", "strut-sim run"})
        EXPECT_NE(text.find(way), std::string::npos) << way << " in:\n" << text;
    EXPECT_EQ(text.find("building"), std::string::npos) << text;
}

}  // namespace
