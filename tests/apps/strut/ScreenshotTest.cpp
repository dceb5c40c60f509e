// The game's pictures, as the build keeps them: strut runs a script in a window (under a virtual
// display where there is one) or offscreen, and writes a PNG at each dump. Each picture must
// show something and differ from the others. They stay in the build folder, under screenshots/.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <sstream>

#include "platform/storage/Json.h"

namespace {

namespace fs = std::filesystem;

const std::string kStrut = std::string(STRUT_BINARY_DIR) + "/apps/strut/strut";
const std::string kScript = std::string(STRUT_TEST_SOURCE_DIR) + "/shots.sim";
// Passed to strut as the window's size and expected back as the size of every PNG.
constexpr int kWidth = 540, kHeight = 1170;
// Has to match the number of dumps in shots.sim. A shot added or taken out in the middle also
// shifts the dump indices that the script's expectations below use.
constexpr int kShots = 21;

// The status stays -1 unless the command ended with an exit code, so it cannot be mistaken for the
// 0, 1 or 2 that the tests expect.
struct Result {
    int status = -1;
    std::string out, err;
};

// Runs a shell command, its standard output and error caught in files of this test process's
// own (ctest runs the cases side by side).
Result Shell(const std::string& command) {
    // The process id keeps parallel test processes apart and the counter keeps apart the runs
    // within one: the second run of process 4711 writes 4711-2.out and 4711-2.err.
    static int runs = 0;
    const fs::path folder = fs::path(STRUT_BINARY_DIR) / "screenshots-log";
    fs::create_directories(folder);
    const std::string stem =
        (folder / (std::to_string(::getpid()) + "-" + std::to_string(++runs))).string();
    const std::string out = stem + ".out", err = stem + ".err";
    const int raw = std::system((command + " >" + out + " 2>" + err).c_str());
    Result r;
    // The result of system() is a wait status, not an exit code, and WEXITSTATUS means something
    // only when WIFEXITED holds.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // A file that cannot be opened reads as empty text, so the caller's expectations on the text
    // report it.
    auto slurp = [](const std::string& path) {
        std::string text;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    };
    r.out = slurp(out);
    r.err = slurp(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// A picture that cannot be decoded comes back with an empty rgb, which later counts as zero
// colours and fails as blank.
Picture Load(const fs::path& path) {
    Picture p;
    int channels = 0;
    // The last argument asks for three channels whatever the file stores, so an alpha channel is
    // dropped and the pixel loops can step by 3. The file's own count lands in channels and is not
    // used.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

// Packs each pixel into one number so that a set can count them: red 255, green 128, blue 0
// becomes 0xFF8000. A picture of one flat colour gives 1.
size_t DistinctColours(const Picture& p) {
    std::set<unsigned> colours;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    return colours.size();
}

// The share of pixels that differ between two pictures of one size.
double Difference(const Picture& a, const Picture& b) {
    size_t differ = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2])
            ++differ;
    // Bytes divided by 3 are pixels: at 540 by 1170 that is 631800, so a share of 0.01 is 6318
    // pixels. Two empty pictures give 0/0, a NaN, which fails the caller's "greater than" check as
    // it should.
    return static_cast<double>(differ) / (a.rgb.size() / 3.0);
}

// The script's dumps must show what the pictures are named for, or the layout moved under the
// script and its steering needs redoing.
void ExpectTheScriptStillShowsWhatItSays(const std::string& out) {
    std::vector<Json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        Json j;
        JsonError e;
        // Standard output must hold one JSON document per line and nothing else. A failed ASSERT
        // returns from this helper only; the caller still goes on to check the pictures.
        ASSERT_TRUE(Json::Parse(line, j, e)) << e.ToString() << ": " << line;
        dumps.push_back(std::move(j));
    }
    // Fatal, because everything below indexes the dumps by number. Shot n is dumps[n - 1].
    ASSERT_EQ(dumps.size(), static_cast<size_t>(kShots));
    const auto playing = [](const Json& d) {
        return d.Find("gameManager")->Find("playing")->asBool();
    };
    const auto z = [](const Json& d) {
        return d.Find("player")->Find("position")->asArray()[2].asDouble();
    };
    const auto pieces = [](const Json& d) { return d.Find("player")->Find("pieces")->asInt(); };
    // Distance from the player to the nearest shown item ahead whose name starts with `prefix`.
    const auto ahead = [&](const Json& d, const std::string& prefix) {
        // Stays this large when nothing matches ahead, so a missing item fails the "less than"
        // checks instead of passing them. With the player at z 10 and items at 8, 18 and 30, the
        // one at 8 is behind and the result is 8.
        double best = 1e9;
        for (const Json& o : d.Find("runway")->asArray())
            if (o.Find("shown")->asBool() && o.Find("name")->asString().rfind(prefix, 0) == 0) {
                const double dz = o.Find("position")->asArray()[2].asDouble() - z(d);
                if (dz > 0 && dz < best) best = dz;
            }
        return best;
    };
    EXPECT_FALSE(playing(dumps[0])) << "shot 1 is the start menu";
    EXPECT_TRUE(playing(dumps[1]));
    EXPECT_EQ(pieces(dumps[1]), 0);
    EXPECT_LT(ahead(dumps[1], "Wearable"), 15) << "shot 2 has pick-ups ahead";
    EXPECT_EQ(pieces(dumps[2]), 1) << "shot 3 is the moment of the first pick-up";
    EXPECT_TRUE(dumps[2].Find("player")->Find("worn")->asArray()[3].asBool()) << "the skirt";
    EXPECT_LT(ahead(dumps[3], "Stage"), 10) << "shot 4 is the stage approach";
    // Searches the panels written back as text, so the path is found wherever it stands in that
    // value.
    EXPECT_NE(dumps[4].Find("panels")->Dump().find("Canvas/eventTwerk"), std::string::npos)
        << "shot 5 is the event at the spot";
    // The return type is spelled out because a lambda would otherwise return a copy of the Json.
    // The reference points into dumps, which outlives its use here.
    const auto event = [](const Json& d, const char* name) -> const Json& {
        return *d.Find("events")->Find(name);
    };
    EXPECT_GT(event(dumps[5], "twerk").Find("pProgress")->asDouble(), 0)
        << "shot 6 is the twerk under way";
    for (const Json& judge : dumps[6].Find("levelManager")->Find("judges")->asArray())
        EXPECT_TRUE(judge.Find("boardShown")->asBool()) << "shot 7 is the judges' verdict";
    EXPECT_TRUE(dumps[7].Find("win")->Find("shown")->asBool()) << "shot 8 is the win screen";
    EXPECT_TRUE(event(dumps[8], "dance").Find("tapTimedEvent")->asBool())
        << "shot 9 is the dance meter sweeping";
    EXPECT_TRUE(event(dumps[9], "sing").Find("singTutorial")->asBool())
        << "shot 10 is the song's tutorial";
    EXPECT_TRUE(event(dumps[10], "sing").Find("playing")->asBool()) << "shot 11 is the song";
    EXPECT_TRUE(event(dumps[11], "pose").Find("posingEvent")->asBool())
        << "shot 12 is the photoshoot";
    EXPECT_TRUE(event(dumps[12], "pose").Find("photographerShown")->asBool())
        << "shot 13 is the photographer after a won photoshoot";
    EXPECT_EQ(dumps[13].Find("lose")->Find("offer")->asString(), "bribe")
        << "shot 14 is the lose screen after a lost finish";
    EXPECT_EQ(dumps[14].Find("scene")->Find("name")->asString(), "Home")
        << "shot 15 is the dressed model at home";
    const auto shop = [](const Json& d) -> const Json& { return *d.Find("shop"); };
    EXPECT_EQ(shop(dumps[14]).Find("tutorialStage")->asString(), "OpenShop")
        << "shot 15 has the tutorial's hand on the wigs' button";
    EXPECT_EQ(shop(dumps[15]).Find("tutorialStage")->asString(), "Buy")
        << "shot 16 is the tutorial's first wig";
    EXPECT_EQ(shop(dumps[16]).Find("home")->Find("openSection")->asString(), "skirt")
        << "shot 17 is the home shop open at the skirts";
    EXPECT_TRUE(shop(dumps[16]).Find("tutorialStage")->isNull()) << "the tutorial is done";
    EXPECT_FALSE(shop(dumps[17]).Find("home")->Find("shopOpen")->asBool())
        << "shot 18 is the home screen";
    EXPECT_TRUE(shop(dumps[17]).Find("home")->Find("startPrompt")->asBool());
    EXPECT_TRUE(dumps[18].Find("cheat")->Find("menuShown")->asBool())
        << "shot 19 is the developer menu";
    EXPECT_EQ(dumps[19].Find("scene")->Find("name")->asString(), "ExpertLevelGems");
    EXPECT_TRUE(playing(dumps[19])) << "shot 20 is the gem-filled test level, running";
    EXPECT_LT(ahead(dumps[19], "Gem"), 10) << "shot 20 has gems ahead";
    EXPECT_LT(ahead(dumps[19], "HazardPattern"), 40) << "shot 20 has a hazard pattern in view";
    const Json& tabbed = *shop(dumps[20]).Find("tabbed");
    EXPECT_TRUE(tabbed.Find("shown")->asBool()) << "shot 21 is the level's tabbed shop";
    EXPECT_EQ(tabbed.Find("openTab")->asString(), "hair");
    const Json& saved = *dumps[20].Find("gameData");
    // Each slot must show exactly one piece, and the same one that the save names under that key.
    // The size is asserted first because an empty array has no element 0 to compare.
    for (const char* slot : {"hair", "makeup", "top", "skirt", "heel"}) {
        const auto& shown = tabbed.Find("doll")->Find(slot)->asArray();
        ASSERT_EQ(shown.size(), 1u) << "shot 21's doll wears a " << slot;
        EXPECT_EQ(shown[0].asInt(), saved.Find(slot)->asInt()) << slot;
    }
}

// Runs the script once and returns its pictures in shot order. The folder is emptied first, so a
// picture left by an earlier run cannot stand in for one that this run failed to write. The checks
// are EXPECTs since gtest's ASSERT macros need a function that returns void.
std::vector<Picture> Shoot(const fs::path& folder, const std::string& prefix, bool window) {
    fs::remove_all(folder);
    // The prefix is a command that runs the rest of the line, xvfb-run or a second env, and has to
    // end in a space. The null driver lets OpenAL Soft run without a sound device.
    const Result r = Shell("env ALSOFT_DRIVERS=null " + prefix + kStrut + " --script " + kScript +
                           " --screenshot " + folder.string() + " --window " +
                           std::to_string(kWidth) + "x" + std::to_string(kHeight));
    EXPECT_EQ(r.status, 0) << r.err;
    // The left side is true when the offscreen notice is absent, so a windowed run must not print
    // it and an offscreen run must.
    EXPECT_EQ(r.err.find("strut: drawing offscreen") == std::string::npos, window) << r.err;
    ExpectTheScriptStillShowsWhatItSays(r.out);
    std::vector<Picture> shots;
    // Goes one past the last shot on purpose: shot-22.png must not exist, which catches a picture
    // written without a dump.
    for (int i = 1; i <= kShots + 1; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "shot-%02d.png", i);
        const fs::path path = folder / name;
        if (i > kShots) {
            EXPECT_FALSE(fs::exists(path)) << "one picture per dump, no more";
            break;
        }
        Picture p = Load(path);
        EXPECT_EQ(p.width, kWidth) << path;
        EXPECT_EQ(p.height, kHeight) << path;
        shots.push_back(std::move(p));
    }
    return shots;
}

// The pictures show the game: more than a few colours each, and no two alike.
void ExpectAGameToSee(const std::vector<Picture>& shots) {
    // Fatal, as the loops below index up to kShots.
    ASSERT_EQ(shots.size(), static_cast<size_t>(kShots));
    for (int i = 0; i < kShots; ++i) {
        EXPECT_GT(DistinctColours(shots[i]), 8u) << "shot " << i + 1 << " is blank";
        // Compares each picture with the earlier ones only, so each pair is looked at once: 210
        // comparisons for 21 shots.
        for (int j = 0; j < i; ++j)
            EXPECT_GT(Difference(shots[i], shots[j]), 0.01)
                << "shots " << j + 1 << " and " << i + 1 << " are alike";
    }
}

// The shell's "command -v" exits with 0 only when it finds the program on the path.
bool HaveVirtualDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

TEST(ScreenshotTest, TheWindowDrawsTheStartMenuTheRunAPickUpAndTheStage) {
    if (!HaveVirtualDisplay()) GTEST_SKIP() << "no xvfb-run here; the offscreen case covers it";
    // The screen is as tall as the window, so the window fits it whole.
    const auto shots = Shoot(fs::path(STRUT_BINARY_DIR) / "screenshots",
                             "xvfb-run -a -s '-screen 0 " + std::to_string(kWidth + 100) + "x" +
                                 std::to_string(kHeight + 100) + "x24' ",
                             true);
    ExpectAGameToSee(shots);
}

// With both display variables removed, neither X11 nor Wayland can be reached even when the tests
// run on a desktop. The pictures go to a folder of their own, so this case can run beside the
// windowed one.
TEST(ScreenshotTest, WithoutADisplayTheScriptDrawsOffscreen) {
    const auto shots = Shoot(fs::path(STRUT_BINARY_DIR) / "screenshots-offscreen",
                             "env -u DISPLAY -u WAYLAND_DISPLAY ", false);
    ExpectAGameToSee(shots);
}

// strut-sim names the screen's size --screen, strut --window: each program takes both. A scripted
// run draws offscreen at the size asked for under either name.
TEST(StrutAppTest, TheScreenSizeIsTakenUnderEitherName) {
    const fs::path folder = fs::path(STRUT_BINARY_DIR) / "screenshots-size";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "one.sim";
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("launch\nwait 0.2\ndump\n", f);
    std::fclose(f);
    for (const char* flag : {"--screen", "--window"}) {
        SCOPED_TRACE(flag);
        // Drops the two dashes, giving the folders "screen" and "window". Separate folders keep
        // the second flag from passing on the first one's picture.
        const fs::path shots = folder / (std::string(flag).substr(2));
        const Result r =
            Shell("env -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null " + kStrut + " --script " +
                  script.string() + " --screenshot " + shots.string() + " " + flag + " 300x500");
        ASSERT_EQ(r.status, 0) << r.err;
        const Picture p = Load(shots / "shot-01.png");
        EXPECT_EQ(p.width, 300);
        EXPECT_EQ(p.height, 500);
    }
}

TEST(StrutAppTest, WithoutADisplayTheGameSaysSoInOneLineAndExits) {
    const Result r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null " + kStrut);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("strut: no display: ", 0), 0u) << r.err;
    // The first newline must also be the last character, which makes it exactly one finished line.
    // Empty text would pass this check too, as npos equals 0 - 1 in size_t, but the prefix check
    // above rejects it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// A command line that cannot be used exits with 2, apart from the 1 for a missing display. The
// cases cover an unknown option, a missing value, malformed or out-of-range values, and options
// that do not go together.
TEST(StrutAppTest, AMistakenCommandLineIsNamed) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--frobnicate", "unknown option --frobnicate"},
        {"--window 720", "--window takes WIDTHxHEIGHT"},
        {"--window 0x10", "--window takes WIDTHxHEIGHT"},
        {"--screen 720", "--screen takes WIDTHxHEIGHT"},
        {"--screen 20000x10", "--screen takes WIDTHxHEIGHT"},
        {"--screen", "missing the value of --screen"},
        {"--bench soon", "--bench takes a number of seconds"},
        {"--bench", "missing the value of --bench"},
        {"--screenshot /tmp", "--screenshot needs a --script"},
        {"--quit-after soon", "--quit-after takes a number of seconds"},
        {"--quit-after -1", "--quit-after takes a number of seconds"},
        {"--quit-after 1 --bench 2", "--quit-after is for the game in its window"},
    };
    for (const Case& c : cases) {
        // The shell splits the arguments at spaces, so "--window 720" reaches strut as an option
        // and its value.
        const Result r = Shell(kStrut + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
    // Even with DISPLAY unset the status must be 2 and the message must name the script's path, so
    // the unreadable script is what gets reported.
    const Result missing = Shell("env -u DISPLAY " + kStrut + " --script /nonexistent.sim");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("/nonexistent.sim"), std::string::npos) << missing.err;
}

}  // namespace
