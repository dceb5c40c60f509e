// The strut-sim bot through the real binary: it plays whole levels through the pointer, its
// skill shows in the events' verdicts, its report adds up, and bad arguments are refused. The
// soak plays many launches at a player's skill and wants every level to end, with no error.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/strut-sim/Bot.h"
#include "platform/core/Input.h"
#include "platform/storage/Json.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

struct BotRun {
    int exitCode = -1;
    std::vector<Json> levels;
    Json summary;
    std::string err;
};

class BotTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_.Create("strut-bot-test"); }
    void TearDown() override { folder_.Remove(); }

    BotRun Bot(const std::string& args) {
        const fs::path dir = fs::path(folder_.path());
        const std::string command = std::string(STRUT_BINARY_DIR) +
                                    "/apps/strut-sim/strut-sim bot " + args + " >" +
                                    (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        BotRun r;
        const int status = std::system(command.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = ReadAll(dir / "err.txt");
        std::istringstream out(ReadAll(dir / "out.txt"));
        for (std::string line; std::getline(out, line);) {
            Json j;
            JsonError e;
            EXPECT_TRUE(Json::Parse(line, j, e)) << line;
            if (j.Find("summary"))
                r.summary = j;
            else
                r.levels.push_back(j);
        }
        return r;
    }
    std::string Data() const { return " --data " + (fs::path(folder_.path()) / "bot").string(); }

    // Event verdicts won and decided over a run's lines.
    static std::pair<int, int> EventsWon(const BotRun& r) {
        int won = 0, decided = 0;
        for (const Json& l : r.levels)
            if (l.Find("eventResult")->isString()) {
                ++decided;
                won += l.Find("eventResult")->asString() == "won";
            }
        return {won, decided};
    }

    TempDataFolder folder_;
};

TEST_F(BotTest, AtFullSkillTheBotWinsTheFirstLevelsAndTheirEventsAndShops) {
    const BotRun r = Bot("--levels 1-6 --skill 1" + Data());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.levels.size(), 6u);
    // The fifth level is a bonus level: no event, the rack of garments down its middle.
    const char* events[] = {"Twerking", "Photoshoot", "Dancing", "Singing", nullptr, "Photoshoot"};
    bool bought = false;
    for (int i = 0; i < 6; ++i) {
        const Json& l = r.levels[i];
        EXPECT_EQ(l.Find("level")->asInt(), i + 1);
        EXPECT_TRUE(l.Find("won")->asBool()) << l.Dump();
        if (events[i]) {
            EXPECT_EQ(l.Find("event")->asString(), events[i]);
            EXPECT_EQ(l.Find("eventResult")->asString(), "won");
        } else {
            EXPECT_TRUE(l.Find("event")->isNull());
        }
        EXPECT_GE(l.Find("garments")->asInt(), 1) << "he steers onto pick-ups";
        EXPECT_GT(l.Find("seconds")->asDouble(), 10);
        if (i > 0 && l.Find("gems")->asDouble() < r.levels[i - 1].Find("gems")->asDouble())
            bought = true;
    }
    EXPECT_EQ(r.levels[0].Find("gems")->asDouble(), 0) << "the tutorial's wig took the first 200";
    EXPECT_TRUE(bought) << "a balance that pays for a piece is spent in the home shop";
    EXPECT_TRUE(r.summary.Find("errors")->asArray().empty());
    EXPECT_TRUE(r.summary.Find("stuck")->asArray().empty());
}

// In-process, as the window's bench drives it: the game lays out for the screen it is given, the
// hook sees every frame played, and its first false ends the play.
TEST_F(BotTest, TheFrameHookSeesEachFrameOnTheGivenScreenAndEndsThePlay) {
    BotOptions options;
    options.dataDir = (fs::path(folder_.path()) / "hooked").string();
    options.screenWidth = 720;
    options.screenHeight = 1280;
    options.out = [](const std::string&) {};
    int frames = 0;
    bool sized = true;
    options.onFrame = [&](Engine&) {
        sized = sized && Screen::width() == 720 && Screen::height() == 1280;
        return ++frames < 300;
    };
    ::Bot bot(options);
    bot.Play();
    EXPECT_EQ(frames, 300) << "no frame after the hook said stop";
    EXPECT_TRUE(sized);
}

TEST_F(BotTest, AtNoSkillTheEventsLoseMoreAndTheSummaryAddsUp) {
    const BotRun good = Bot("--levels 2-4 --runs 4 --skill 1" + Data());
    const BotRun poor = Bot("--levels 2-4 --runs 4 --skill 0" + Data());
    ASSERT_EQ(good.exitCode, 0) << good.err;
    ASSERT_EQ(poor.exitCode, 0) << poor.err;
    const auto [goodWon, goodDecided] = EventsWon(good);
    const auto [poorWon, poorDecided] = EventsWon(poor);
    ASSERT_GT(goodDecided, 0);
    ASSERT_GT(poorDecided, 0);
    EXPECT_EQ(goodWon, goodDecided);
    EXPECT_LT(poorWon * goodDecided, goodWon * poorDecided) << poor.summary.Dump();

    // The summary is the sum of the lines, by level and by event.
    for (const BotRun* r : {&good, &poor}) {
        const Json& s = r->summary;
        ASSERT_EQ(s.Find("levels")->asInt(), static_cast<int64_t>(r->levels.size()));
        EXPECT_EQ(r->levels.size(), 12u) << "four runs of three levels";
        std::map<std::string, std::pair<int, int>> perLevel, perEvent;
        int wins = 0;
        for (const Json& l : r->levels) {
            const bool won = l.Find("won")->asBool();
            wins += won;
            auto& level = perLevel[std::to_string(l.Find("level")->asInt())];
            ++level.first;
            level.second += won;
            if (l.Find("eventResult")->isString()) {
                auto& event = perEvent[l.Find("event")->asString()];
                ++event.first;
                event.second += l.Find("eventResult")->asString() == "won";
            }
        }
        EXPECT_EQ(s.Find("wins")->asInt(), wins);
        for (const auto& [key, rates] :
             {std::pair{"perLevel", &perLevel}, std::pair{"perEvent", &perEvent}}) {
            Json table = *s.Find(key);
            EXPECT_EQ(table.object().size(), rates->size()) << key;
            for (const auto& [name, count] : *rates) {
                const Json* row = table.Find(name);
                ASSERT_NE(row, nullptr) << key << " " << name;
                EXPECT_EQ(row->Find("played")->asInt(), count.first) << key << " " << name;
                EXPECT_EQ(row->Find("won")->asInt(), count.second) << key << " " << name;
                EXPECT_DOUBLE_EQ(row->Find("winRate")->asDouble(),
                                 static_cast<double>(count.second) / count.first);
            }
        }
    }
}

TEST_F(BotTest, BadArgumentsAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"--levels 5-2", "--levels takes A-B"},
        {"--levels 0-3", "--levels takes A-B"},
        {"--levels 3", "--levels takes A-B"},
        {"--levels a-b", "--levels takes A-B"},
        {"--runs 0", "--runs takes"},
        {"--runs x", "--runs takes"},
        {"--skill 1.5", "--skill takes"},
        {"--skill -0.1", "--skill takes"},
        {"--skill nan", "--skill takes"},
        {"--seed -1", "--seed takes"},
        {"--levels", "missing the value of --levels"},
        {"--speed 2", "unknown option --speed"},
    };
    for (const auto& [args, why] : cases) {
        const BotRun r = Bot(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find(std::string("strut-sim: ") + why), std::string::npos)
            << args << ": " << r.err;
        EXPECT_TRUE(r.levels.empty()) << args;
    }
}

// The soak's size: 20 launches of 10 levels, or fewer where the build is slow
// (STRUT_BOT_SOAK_RUNS).
TEST_F(BotTest, SoakManyLaunchesEndEveryLevelWithNoError) {
    int runs = 20;
    if (const char* n = std::getenv("STRUT_BOT_SOAK_RUNS")) runs = std::atoi(n);
    ASSERT_GT(runs, 0);
    const BotRun r = Bot("--levels 1-10 --skill 0.8 --runs " + std::to_string(runs) + Data());
    EXPECT_EQ(r.exitCode, 0) << r.err << r.summary.Dump();
    ASSERT_EQ(r.levels.size(), static_cast<size_t>(runs) * 10);
    for (const Json& l : r.levels) {
        EXPECT_TRUE(l.Find("won")->isBool()) << l.Dump();
        EXPECT_EQ(l.Find("stuck"), nullptr) << l.Dump();
    }
    EXPECT_TRUE(r.summary.Find("errors")->asArray().empty()) << r.summary.Dump();
    EXPECT_TRUE(r.summary.Find("stuck")->asArray().empty()) << r.summary.Dump();
}

}  // namespace

namespace {

// Launch after launch in one process, the resident memory of the last runs stays where the first
// runs left it: a leak of a scene, a save or a log per launch would show as growth. The size is
// STRUT_BOT_MEMORY_RUNS (40 unless set; the README's soak runs 200 and 2,000). Under
// AddressSanitizer the freed-memory quarantine is kept small, or its filling would read as growth.
TEST_F(BotTest, MemoryDoesNotGrowFromTheFirstLaunchesToTheLast) {
    int runs = 40;
    if (const char* n = std::getenv("STRUT_BOT_MEMORY_RUNS")) runs = std::atoi(n);
    ASSERT_GE(runs, 2);
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string asan = given ? given : "";
    ::setenv("ASAN_OPTIONS", (asan + ":quarantine_size_mb=4").c_str(), 1);
    const BotRun r =
        Bot("--levels 1-10 --skill 0.8 --memory --runs " + std::to_string(runs) + Data());
    if (given)
        ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
    else
        ::unsetenv("ASAN_OPTIONS");
    EXPECT_EQ(r.exitCode, 0) << r.err << r.summary.Dump();
    EXPECT_EQ(r.levels.size(), static_cast<size_t>(runs) * 10);
    const Json* memory = r.summary.Find("memory");
    ASSERT_NE(memory, nullptr) << r.summary.Dump();
    const double first = memory->Find("firstKiB")->asDouble();
    const double last = memory->Find("lastKiB")->asDouble();
    ASSERT_GT(first, 0) << r.summary.Dump();
    // Allocators keep some freed memory and fragment a little: a tenth and 8 MiB of margin, well
    // below what a leak of a launch's scenes over a hundred launches would add.
    EXPECT_LE(last, first * 1.1 + 8192) << r.summary.Dump();
    std::printf("%d launches: resident %.0f KiB after the first, %.0f KiB after the last\n", runs,
                first, last);
}

}  // namespace
