// strut-sim end to end: scripts through the real binary, read back as JSON lines, and a session
// driven in-process where the game has no screen yet that asks for an advertisement.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/SimSession.h"
#include "game/ads/AdManager.h"
#include "game/boot/GameProcess.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs strut-sim scripts and checks the JSON lines they print, the exit code and the error text.
// Most tests go through SimTest::Run, which writes the script into the test's folder, starts the
// binary through the shell and parses its output into a SimRun; At and Names then pick values out
// of those dumps. The last two tests drive a SimSession inside this process instead, because they
// call the ad manager or add UI elements between two scripts. Those two share process-wide game
// state, so they reset it before building a session and again at their end.
struct SimRun {
    int exitCode = -1;
    std::vector<Json> dumps;
    std::string out, err;
};

class SimTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_.Create("strut-sim-test"); }
    void TearDown() override { folder_.Remove(); }

    // Runs the binary on a script; `args` follow the script's path.
    SimRun Run(const std::string& script, const std::string& args = "") {
        const fs::path dir = folder_.path();
        const fs::path scriptPath = dir / "script.sim";
        // The stream is a temporary, destroyed at the end of this statement, so the script is
        // flushed and closed before the binary opens it.
        std::ofstream(scriptPath, std::ios::binary) << script;
        // `args` goes in unquoted, so "--seed 1" reaches the program as two arguments. The script
        // and both outputs have fixed names, and a second Run in the same test overwrites them;
        // that is why everything is read into the result before returning.
        const std::string command =
            std::string(STRUT_BINARY_DIR) + "/apps/strut-sim/strut-sim run " + scriptPath.string() +
            " " + args + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        SimRun r;
        const int status = std::system(command.c_str());
        // std::system returns a wait status and not the exit code, which has to be unpacked from
        // it. An end that was no normal exit gives -1, which matches neither the 0 nor the 2 the
        // tests expect.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(dir / "out.txt");
        r.err = ReadAll(dir / "err.txt");
        std::istringstream lines(r.out);
        // Each printed line has to be a whole JSON document by itself. The check is an EXPECT
        // because the fatal ASSERT macros cannot be used in a function that returns a value. A
        // line that fails to parse still adds an entry, so dumps.size() counts the printed lines.
        for (std::string line; std::getline(lines, line);) {
            Json j;
            JsonError e;
            EXPECT_TRUE(Json::Parse(line, j, e)) << e.ToString() << "\n" << line;
            r.dumps.push_back(std::move(j));
        }
        return r;
    }
    // The folder lies inside the test's own, and calling this again with the same name is no
    // error.
    std::string DataDir(const char* name) {
        fs::path p = fs::path(folder_.path()) / name;
        fs::create_directories(p);
        return p.string();
    }

    TempDataFolder folder_;
};

// Follows the keys one by one and gives a shared null value as soon as one is missing, so a test
// fails on its expectation and not on a null pointer. The result refers into `j`, which must
// outlive it.
const Json& At(const Json& j, std::initializer_list<const char*> path) {
    static const Json none;
    const Json* at = &j;
    for (const char* key : path) {
        at = at->Find(key);
        if (!at) return none;
    }
    return *at;
}

// Keeps the order and the duplicates of the dumped array, so comparing the result with a list also
// checks how often and in what order the entries came.
std::vector<std::string> Names(const Json& dump, const char* key, const char* field) {
    std::vector<std::string> out;
    for (const Json& e : At(dump, {key}).asArray()) out.push_back(At(e, {field}).asString());
    return out;
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The two later dumps fall 1.4 and 1.6 seconds after the tap, on either side of the end of the
// intro. A change to the intro's length can break this test without anything else being wrong.
TEST_F(SimTest, ANewPlayerLandsInTheFirstLevelAndATapStartsTheRunAfterTheIntro) {
    SimRun r =
        Run("# a first launch\n"
            "launch\n"
            "wait 1\n"
            "dump\n"
            "tap startControl\n"
            "wait 1.4\n"
            "dump\n"
            "wait 0.2\n"
            "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    const Json& waiting = r.dumps[0];
    EXPECT_EQ(At(waiting, {"scene", "index"}).asInt(), 3);
    EXPECT_EQ(At(waiting, {"scene", "name"}).asString(), "Level1");
    EXPECT_TRUE(At(waiting, {"gameManager", "mayStart"}).asBool());
    EXPECT_FALSE(At(waiting, {"gameManager", "playingIntro"}).asBool());
    // The argument is the value taken when the key is missing. It is chosen to fail the check:
    // true where false is expected, and -1 where 0 is, so an absent member cannot pass for a
    // correct one.
    EXPECT_FALSE(At(waiting, {"gameManager", "autoStartGame"}).asBool(true));
    EXPECT_TRUE(At(waiting, {"uiManager", "doTutorial"}).asBool());
    EXPECT_EQ(At(waiting, {"gameData", "level"}).asInt(-1), 0);
    EXPECT_TRUE(Has(Names(waiting, "analytics", "name"), "AppOpen"));
    std::vector<std::string> panels;
    for (const Json& p : At(waiting, {"panels"}).asArray()) panels.push_back(p.asString());
    EXPECT_TRUE(Has(panels, "Canvas/menuMain"));
    EXPECT_EQ(At(waiting, {"player", "outfit"}).asString(), "apparel1a")
        << "the first level's outfit";
    EXPECT_EQ(At(waiting, {"player", "pieces"}).asInt(-1), 0);
    EXPECT_FALSE(At(waiting, {"runway"}).asArray().empty()) << "the generator's layout is listed";
    EXPECT_FALSE(At(waiting, {"levelManager", "finalLevel"}).asBool(true));

    const Json& intro = r.dumps[1];
    EXPECT_TRUE(At(intro, {"gameManager", "playingIntro"}).asBool());
    EXPECT_FALSE(At(intro, {"gameManager", "playing"}).asBool(true));
    // The whole list is compared: AppOpen was already given out by the first dump and must not
    // come again here.
    EXPECT_EQ(Names(intro, "analytics", "name"),
              (std::vector<std::string>{"level_start_1_1", "level_1_1"}));
    EXPECT_EQ(At(At(intro, {"analytics"}).asArray().at(1), {"params", "status"}).asString(),
              "Start");
    // The panels are searched as text, so any path that contains menuMain counts, whatever its
    // parent is.
    EXPECT_FALSE(At(intro, {"panels"}).Dump().find("menuMain") != std::string::npos)
        << "the start menu hides";

    EXPECT_TRUE(At(r.dumps[2], {"gameManager", "playing"}).asBool());
    EXPECT_TRUE(At(r.dumps[2], {"analytics"}).asArray().empty())
        << "only what came since the previous dump";
}

TEST_F(SimTest, AReturningPlayerGoesHome) {
    const std::string data = DataDir("returning");
    // copy_file does not create parent folders, and the save has to be in place before the launch
    // that reads it.
    fs::create_directories(fs::path(data) / "User/Data");
    fs::copy_file(std::string(STRUT_SHARED_DIR) + "/fixtures/nrbf/midgame.dat",
                  fs::path(data) / "User/Data/savedata.dat");
    SimRun r = Run("launch\nwait 1\ndump\n", "--data " + data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(At(r.dumps[0], {"scene", "name"}).asString(), "Home");
    EXPECT_EQ(At(r.dumps[0], {"gameData", "level"}).asInt(), 17);
    EXPECT_EQ(At(r.dumps[0], {"gameData", "gems"}).asInt(), 12345);
    // The dump writes $DATA for the data folder, so its text does not depend on where the
    // temporary folder happens to be.
    EXPECT_EQ(At(r.dumps[0], {"gameData", "saveFilePath"}).asString(),
              "$DATA/User/Data/savedata.dat");
}

TEST_F(SimTest, LevelSetsTheSavedLevelAndPointerCommandsTakeAnElementsCentre) {
    // Before the launch: the fresh save is made with that level, so the game opens its layout.
    SimRun r = Run("level 3\nlaunch\nwait 1\ndump\nscene 2\nwait 0.2\ndump\nlevel 7\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(At(r.dumps[0], {"gameData", "level"}).asInt(), 3);
    EXPECT_EQ(At(r.dumps[0], {"scene", "name"}).asString(), "Home") << "a player who has come on";
    // Levels count from zero, so the 3 set by the script is the fourth level.
    EXPECT_EQ(At(r.dumps[1], {"levelManager", "event"}).asString(), "Singing")
        << "the fourth level's event";
    // This `level` came after the launch and with no wait before the dump, so it must change the
    // running game's data at once.
    EXPECT_EQ(At(r.dumps[2], {"gameData", "level"}).asInt(), 7);
    // `up` takes no element: it releases the pointer where `down` put it.
    SimRun tap = Run("launch\nwait 1\ndown startControl\nup\nwait 0.1\ndump\n");
    ASSERT_EQ(tap.exitCode, 0) << tap.err;
    EXPECT_TRUE(At(tap.dumps[0], {"gameManager", "playingIntro"}).asBool())
        << "a press and release on the start control starts the run";
    SimRun bad = Run("launch\nwait 1\ndown winMenu\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("no shown object 'winMenu'"), std::string::npos) << bad.err;
}

// A level scene left for another before it has run a frame: the level's builder replaces its
// waypoints as it goes, and the next load must tear them down once, without a crash.
TEST_F(SimTest, SceneChangesWithNoFrameBetweenThemEachLand) {
    struct Case {
        const char* script;
        int scene;
    };
    for (const Case& c : {Case{"launch\nscene 2\nscene 3\nwait 0.5\ndump\n", 3},
                          Case{"launch\nscene 3\nscene 1\nwait 0.5\ndump\n", 1}}) {
        SCOPED_TRACE(c.script);
        SimRun r = Run(c.script);
        // A crash while the old scene is torn down would show here as another exit code. The scene
        // index below then shows that the last command won.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 1u);
        EXPECT_EQ(At(r.dumps[0], {"scene", "index"}).asInt(), c.scene);
    }
}

// The remote values and the pref are set ahead of `launch` because the boot reads them. The names
// differ on the two sides: hard_level arrives as hardLevel, int_start as interstitialStart.
TEST_F(SimTest, RemoteValuesReachTheExperimentFlagsAndPrefsAreStored) {
    SimRun r =
        Run("remote hard_level true\n"
            "remote int_start 7\n"
            "remote ban_active true\n"
            "pref tut 1\n"
            "launch\n"
            "wait 1\n"
            "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    const Json& d = r.dumps[0];
    EXPECT_TRUE(At(d, {"abTest", "hardLevel"}).asBool());
    EXPECT_EQ(At(d, {"abTest", "interstitialStart"}).asInt(), 7);
    EXPECT_TRUE(At(d, {"abTest", "bannerActive"}).asBool());
    // No script line sets this flag, so it shows that the values given do not spill over to
    // others.
    EXPECT_FALSE(At(d, {"abTest", "simplerItems"}).asBool(true));
    EXPECT_EQ(At(d, {"prefs", "tut"}).asInt(), 1);
    EXPECT_FALSE(At(d, {"uiManager", "doTutorial"}).asBool(true))
        << "the stored tutorial flag was read at boot";
}

// However the remote configuration answers, or fails to, the boot goes on.
TEST_F(SimTest, AFetchThatNeverEndsDoesNotHoldTheBoot) {
    struct Case {
        const char* setup;
        const char* seconds;  // waited before the first dump
        const char* logged;
    };
    // The first two answers let the boot go on within one second. In the third no answer comes:
    // the game is still in scene 0 after 4.5 seconds and in scene 3 after 5.5, so the time limit
    // must run out between the two dumps.
    const Case cases[] = {
        {"fetch pending\n", "1", "Latest Fetch call still pending."},
        {"fetch throttled\n", "1", "Fetch throttled until"},
        {"pref RemoteConfigOutcome never\n", "4.5", "Remote configuration did not answer in time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        SimRun r =
            Run(std::string(c.setup) + "launch\nwait " + c.seconds + "\ndump\nwait 1\ndump\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 2u);
        // Only the case that waits 4.5 seconds is slow, and it alone expects the boot scene in its
        // first dump.
        const bool slow = std::string(c.seconds) != "1";
        EXPECT_EQ(At(r.dumps[0], {"scene", "index"}).asInt(), slow ? 0 : 3);
        EXPECT_EQ(At(r.dumps[1], {"scene", "index"}).asInt(), 3);
        // The logs of both dumps are joined, so it does not matter which of them holds the
        // message.
        const std::string log = At(r.dumps[0], {"log"}).Dump() + At(r.dumps[1], {"log"}).Dump();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

TEST_F(SimTest, TheSameScriptPrintsTheSameBytes) {
    // `tree` output has to be JSON lines as well, since Run parses everything that is printed.
    const std::string script =
        "launch\nwait 0.5\ntree\ndump\ntap startControl\nwait 1\ndrag 200 0.3\nclock 3600\nwait "
        "2\ndump\n";
    SimRun a = Run(script);
    // Naming seed 1 must change nothing against the run without a seed, which also pins 1 as the
    // default.
    SimRun b = Run(script, "--seed 1");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // Two empty outputs would be equal too, so this keeps the comparison below from passing on
    // nothing.
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

// strut names the screen's size --window, strut-sim --screen: each program takes both.
TEST_F(SimTest, TheScreenSizeIsTakenUnderEitherName) {
    for (const char* flag : {"--screen", "--window"}) {
        SCOPED_TRACE(flag);
        SimRun r = Run("launch\nwait 0.5\ndump\n", std::string(flag) + " 600x800");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 1u);
        // The size is checked only inside the loop, so without this flag a dump that lists no
        // canvas would pass.
        bool canvas = false;
        for (const Json& e : At(r.dumps[0], {"ui"}).asArray())
            if (At(e, {"path"}).asString() == "Canvas") {
                canvas = true;
                EXPECT_EQ(At(e, {"rect"}).Dump(), "[0.0,0.0,600.0,800.0]");
            }
        EXPECT_TRUE(canvas) << "the screen's canvas is listed";

        // One number, a zero side and a third part are each refused. The message has to name the
        // flag that was typed, not the other spelling.
        for (const char* bad : {"600", "0x800", "600x800x2"}) {
            SimRun wrong = Run("launch\n", std::string(flag) + " " + bad);
            EXPECT_EQ(wrong.exitCode, 2) << bad;
            EXPECT_NE(wrong.err.find(std::string(flag) + " takes WIDTHxHEIGHT"), std::string::npos)
                << bad << ": " << wrong.err;
        }
    }
}

TEST_F(SimTest, ScriptMistakesNameTheirLine) {
    struct Case {
        std::string script;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"launch\nfrobnicate now\n", 2, "unknown command 'frobnicate'"},
        {"launch\n\n# pause\nwait soon\n", 4, "not a number: 'soon'"},
        {"launch\nframes 2.5\n", 2, "not a whole number: '2.5'"},
        {"launch\nclock -60\n", 2, "must not be negative: '-60'"},
        {"ads rewarded maybe\n", 1, "'maybe' is not one of success, fail, notready, closeearly"},
        {"wait 1\n", 1, "'wait' needs a 'launch' first"},
        {"launch\nwait 1\ntap winMenu\n", 3, "no shown object 'winMenu'"},
        {"launch\nwait 1\ntap prompt\n", 3, "'prompt' is shown but not tappable"},
        {"launch\nwait 1\nscene Nowhere\n", 3, "no scene 'Nowhere'"},
        {"level -1\n", 1, "must not be negative: '-1'"},
        {"launch\nwait 1\ndown 3\n", 3, "no shown object '3'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SimRun r = Run(c.script);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("script.sim:" + std::to_string(c.line) + ": "), std::string::npos)
            << r.err;
    }
    // A data folder that cannot be made would lose the run's saves: refused before the run.
    const std::string file = DataDir("files") + "/plain";
    std::ofstream(file) << "not a folder";
    SimRun bad = Run("launch\ndump\n", "--data " + file);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--data " + file + " is not a folder"), std::string::npos) << bad.err;
    // The script has a dump, so empty output shows that the run was refused before that line.
    EXPECT_TRUE(bad.out.empty());

    // A mistake anywhere stops the script before its first line runs.
    SimRun r = Run("launch\ndump\nbogus\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
}

// No screen of the game asks for an advertisement yet, so the test asks in place of one.
TEST_F(SimTest, ScriptedAdvertisementOutcomesAreWhatTheAdManagerReports) {
    struct Case {
        const char* kind;
        const char* scripted;
        const char* reported;
    };
    const Case cases[] = {
        {"rewarded", "success", "success"},
        {"rewarded", "closeearly", "closeearly"},
        {"rewarded", "fail", "fail"},
        {"rewarded", "notready", "notready"},
        {"interstitial", "shown", "shown"},
        {"interstitial", "failed", "failed"},
        {"interstitial", "notready", "notready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.scripted);
        // Each case a process of its own, as each run of the binary is.
        ::setenv("STRUT_DATA_DIR", DataDir((std::string(c.kind) + c.scripted).c_str()).c_str(), 1);
        // The folder's name joins kind and outcome, so the two "notready" cases stay apart and no
        // case finds the prefs or the save of another.
        GameProcess::Reset();
        std::vector<std::string> lines;
        SimOptions options;
        // `lines` is declared ahead of the session and so destroyed after it, which keeps this
        // reference valid for as long as the session can print.
        options.out = [&lines](const std::string& l) { lines.push_back(l); };
        SimSession session(options);
        // The local network takes any key and ad unit of the right shape.
        session.Run(SimScript::Parse("pref AdSdkKey " + std::string(86, 'k') +
                                     "\npref AdAndroidRewardedUnit rewarded-unit\npref "
                                     "AdAndroidInterstitialUnit interstitial-unit\n"
                                     "ads " +
                                     c.kind + " " + c.scripted + "\nlaunch\nwait 2\ndump\n"));
        // Both callbacks of a rewarded ad raise the same counter. It must end at 1: one of the two
        // is called, once, whatever the outcome.
        int ended = 0;
        // Fetched after the script with `launch` has run, and checked for null before use.
        AdManager* ads = AdManager::Instance();
        ASSERT_NE(ads, nullptr);
        if (std::string(c.kind) == "rewarded")
            ads->ShowRewarded(
                "Revive", [&] { ++ended; }, [&] { ++ended; });
        else
            ads->ShowInterstitial([&] { ++ended; }, true);
        // Game time passes only while a script runs, so the ad asked for above needs this wait to
        // play out and report its end.
        session.Run(SimScript::Parse("wait 7\ndump\n"));
        EXPECT_EQ(ended, 1);
        ASSERT_EQ(lines.size(), 2u);
        Json before, after;
        JsonError e;
        ASSERT_TRUE(Json::Parse(lines[0], before, e));
        ASSERT_TRUE(Json::Parse(lines[1], after, e));
        // The `ads` command only sets the outcome to come; nothing is listed until an ad is asked
        // for.
        EXPECT_TRUE(At(before, {"ads"}).asArray().empty());
        EXPECT_EQ(At(before, {"prefs", "AdSdkKey"}).asString(), "(hidden)") << "a key stays secret";
        EXPECT_EQ(At(before, {"prefs", "AdAndroidRewardedUnit"}).asString(), "rewarded-unit");
        // Fatal on purpose, since the next line takes the first entry.
        ASSERT_EQ(At(after, {"ads"}).asArray().size(), 1u) << lines[1];
        const Json& ad = At(after, {"ads"}).asArray()[0];
        EXPECT_EQ(At(ad, {"kind"}).asString(), c.kind);
        // The interstitial was asked for without a placement name, and the dump lists that as
        // "none".
        EXPECT_EQ(At(ad, {"placement"}).asString(),
                  std::string(c.kind) == "rewarded" ? "Revive" : "none");
        EXPECT_EQ(At(ad, {"outcome"}).asString(), c.reported);
    }
    // Each session ended with its round of the loop, so this clears what the last one left for
    // later tests in the same process.
    GameProcess::Reset();
}

// No screen of the game has a text input or a dropdown yet, so the test puts them up: typing
// replaces the text and ends the edit as a person would; choosing picks the option; a hidden,
// wrong or short element is a mistake at its line.
TEST_F(SimTest, TypeAndChooseReachTheElementsHooks) {
    ::setenv("STRUT_DATA_DIR", DataDir("typing").c_str(), 1);
    GameProcess::Reset();
    SimOptions options;
    options.out = [](const std::string&) {};
    SimSession session(options);
    // The game has to be up before the test can add objects of its own to the running engine.
    session.Run(SimScript::Parse("launch\nwait 1\n"));
    Engine& engine = Engine::Current();
    SceneObject* canvas = engine.CreateObject("TestCanvas");
    canvas->AddComponent<Canvas>();
    // Makes a child of the test canvas with a RectTransform; the caller adds the component that is
    // to be tried.
    auto element = [&](const char* name) {
        SceneObject* o = SceneObject::Create(name, &canvas->transform());
        o->AddComponent<RectTransform>();
        return o;
    };
    auto* field = element("nameField")->AddComponent<InputField>();
    // Set without notifying, and before the listener is added, so `edits` holds only what the
    // script causes.
    field->SetTextWithoutNotify("old");
    std::vector<std::string> edits;
    field->onEndEdit.AddListener([&](const std::string& t) { edits.push_back(t); });
    auto* choice = element("levelChoice")->AddComponent<Dropdown>();
    choice->AddOptions({"one", "two", "three"});
    std::vector<int> chosen;
    choice->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    // The object exists but is inactive, which lets a case below tell "not shown" from "not
    // there".
    element("hiddenField")->AddComponent<InputField>()->gameObject().SetActive(false);

    // The two spaces between the words must survive: `type` takes the rest of the line as it
    // stands. The dropdown is named by its path and the field by its bare name, and both forms
    // must work.
    session.Run(SimScript::Parse("type nameField Miss  Strut\nchoose TestCanvas/levelChoice 2\n"));
    EXPECT_EQ(edits, std::vector<std::string>{"Miss  Strut"});
    EXPECT_EQ(field->text(), "Miss  Strut");
    // Options count from zero, so 2 picks "three", the last of them.
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(choice->value(), 2);

    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0\nchoose levelChoice 3\n", "has 3 options, no option 3"},
        {"wait 0\ntype hiddenField x\n", "no shown object 'hiddenField'"},
        {"wait 0\ntype levelChoice x\n", "is not a text input"},
        {"wait 0\nchoose nameField 0\n", "is not a dropdown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            session.Run(SimScript::Parse(c.script));
            // Reached only when Run returns without throwing, so a mistake that is accepted in
            // silence fails the test.
            ADD_FAILURE() << "no mistake reported";
        } catch (const SimError& e) {
            // Lines are counted within each parsed text, not over all the scripts the session has
            // run.
            EXPECT_EQ(e.line, 2);
            EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
        }
    }
    // Still one entry each, from the good script: a refused command must not have touched an
    // element, even where the name was right and only the kind was wrong.
    EXPECT_EQ(edits.size(), 1u);
    EXPECT_EQ(chosen.size(), 1u);
    GameProcess::Reset();
}

}  // namespace
