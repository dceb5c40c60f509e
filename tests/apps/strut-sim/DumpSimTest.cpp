// What the dump shows a check from outside beyond the game's flags: the HUD's drag meter and
// level dots, the captions on the screen, every shown UI element's rectangle on the screen at
// the screen's size, and a save whose floats JSON cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/DataVantrel.h"
#include "tests/apps/strut-sim/EventSessionFixture.h"
#include "tests/game/state/SaveFiles.h"

namespace {

class DumpSimTest : public EventSessionFixture {
  protected:
    DumpSimTest() : EventSessionFixture("strut-dump-sim") {}

    // A fresh session on the same data folder, laid out for a screen of that size.
    void UseScreen(int width, int height) {
        session_.reset();
        GameProcess::Reset();
        SimOptions options;
        options.dataDir = folder_.path();
        options.screenWidth = width;
        options.screenHeight = height;
        options.out = [this](const std::string& line) {
            JsonError e;
            ASSERT_TRUE(Json::Parse(line, last_, e)) << e.ToString();
            dumps_.push_back(last_);
        };
        session_ = std::make_unique<SimSession>(options);
    }

    static std::vector<std::string> Captions(const Json& d) {
        std::vector<std::string> out;
        for (const Json& c : d.Find("captions")->asArray())
            out.push_back(c.Find("path")->asString() + ": " + c.Find("text")->asString());
        return out;
    }
    static const Json* Element(const Json& d, const std::string& path) {
        for (const Json& e : d.Find("ui")->asArray())
            if (e.Find("path")->asString() == path) return e.Find("rect");
        return nullptr;
    }
};

TEST_F(DumpSimTest, TheDragMeterFillsWithThePiecesWornAndTheDotsShowTheLevelsPlace) {
    // The fifth level (index 4), a bonus level: its first platform holds a rack of the whole
    // outfit down the middle of the runway, where he walks.
    Do("level 4\nlaunch\nwait 1\nscene 2\nwait 1.5\n");
    Json d = Dump();
    // The meter shows once the run is under way, after the level's intro.
    for (int i = 0; i < 120 && !d.Find("dragMeter")->Find("shown")->asBool(); ++i) {
        Do("frames 1\n");
        d = Dump();
    }
    ASSERT_TRUE(d.Find("dragMeter")->Find("shown")->asBool());
    EXPECT_EQ(d.Find("dragMeter")->Find("fill")->asDouble(), 0.0);
    const auto& dots = d.Find("levelDots")->asArray();
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].Find("path")->asString(), "Canvas/ingameMenu/levelProgress");
    EXPECT_TRUE(dots[0].Find("shown")->asBool());
    EXPECT_EQ(dots[0].Find("fill")->asDouble(), 0.735) << "the group's fifth place";
    EXPECT_EQ(dots[0].Find("level")->asInt(), 4);

    // The meter moves towards its target and settles on pieces / 5.
    bool sawItMove = false;
    for (int i = 0; i < 48; ++i) {
        Do("frames 5\n");
        d = Dump();
        const Json& meter = *d.Find("dragMeter");
        const double fill = meter.Find("fill")->asDouble();
        EXPECT_EQ(meter.Find("desired")->asDouble(),
                  d.Find("player")->Find("pieces")->asInt() / 5.0);
        sawItMove |= fill > 0 && fill < meter.Find("desired")->asDouble();
    }
    EXPECT_TRUE(sawItMove) << "the meter fills over frames, not at once";
    EXPECT_EQ(d.Find("player")->Find("pieces")->asInt(), 5) << "the rack dressed him whole";
    EXPECT_EQ(d.Find("dragMeter")->Find("fill")->asDouble(), 1.0);
}

TEST_F(DumpSimTest, TheCaptionsOnTheScreenAreListedWithTheirWords) {
    Do("launch\nwait 1\n");
    EXPECT_TRUE(Captions(Dump()).empty()) << "the start menu's prompt is no caption";
    Do("tap startControl\n");
    Json d = WaitForPanel("Canvas/eventTwerk", 90);
    ASSERT_TRUE(Shown(d, "Canvas/eventTwerk"));
    // The twerk names no button: its empty button caption is not listed.
    EXPECT_EQ(Captions(d), std::vector<std::string>{"Canvas/ingameMenu/eventText: TWERK IT"});

    std::string twerk = "down screenButton\nframes 2\n";
    for (int i = 0; i < 10; ++i) twerk += "move 562 1418\nframes 3\nmove 562 1018\nframes 3\n";
    Do(twerk + "up\nwait 0.5\n");
    EXPECT_EQ(Captions(Dump()),
              std::vector<std::string>{"Canvas/eventTwerkPopUps/celebrationPopUp: Twerk queen!"});
    Do("wait 1.5\n");
    EXPECT_EQ(Captions(Dump()),
              std::vector<std::string>{"player/eventCaptions/youWinTextEvent: You win"});
    Do("wait 3\n");
    EXPECT_TRUE(Captions(Dump()).empty()) << "the verdict has popped and hidden itself";
}

// The rectangles of the home screen, a run's start menu and running HUD, and the win screen, at
// a tall and a squat screen: sane, and the known ones where the canvas puts them.
TEST_F(DumpSimTest, EveryShownElementHasASaneRectangleOnTheScreenAtTwoSizes) {
    struct Size {
        int width, height;
    };
    const char* const scripts[][2] = {
        {"home", "level 1\nlaunch\nwait 1\ndump\n"},
        {"run", "launch\nwait 1\ndump\ntap startControl\nwait 3\ndump\n"},
        // The first level cannot be lost at the judges, and these judges stand at the start.
        {"win", "launch\nwait 1\nscene QuickJudges\nwait 1\ntap startControl\nwait 12\ndump\n"},
    };
    for (const Size screen : {Size{1080, 2340}, Size{1536, 2048}}) {
        const double w = screen.width, h = screen.height;
        for (const auto& [name, script] : scripts) {
            const std::string what = std::string(name) + " at " + std::to_string(screen.width) +
                                     "x" + std::to_string(screen.height);
            SCOPED_TRACE(what);
            folder_.Remove();
            folder_.Create("strut-dump-sim");
            UseScreen(screen.width, screen.height);
            dumps_.clear();
            Do(script);
            ASSERT_FALSE(dumps_.empty());
            if (std::string(name) == "win") {
                ASSERT_TRUE(dumps_.back().Find("win")->Find("shown")->asBool());
                const auto& dots = dumps_.back().Find("levelDots")->asArray();
                ASSERT_EQ(dots.size(), 1u);
                EXPECT_EQ(dots[0].Find("fill")->asDouble(), 0.135) << "the first dot reached";
            }
            for (const Json& d : dumps_) {
                const Json* canvas = Element(d, "Canvas");
                ASSERT_NE(canvas, nullptr);
                EXPECT_EQ(canvas->Dump(), "[0.0,0.0," + std::to_string(screen.width) + ".0," +
                                              std::to_string(screen.height) + ".0]")
                    << "the canvas covers the screen";
                for (const Json& e : d.Find("ui")->asArray()) {
                    const std::string path = e.Find("path")->asString();
                    const auto& r = e.Find("rect")->asArray();
                    ASSERT_EQ(r.size(), 4u) << path;
                    for (const Json& v : r) ASSERT_TRUE(v.isNumber()) << path << " " << v.Dump();
                    const double x = r[0].asDouble(), y = r[1].asDouble(), rw = r[2].asDouble(),
                                 rh = r[3].asDouble();
                    EXPECT_GE(rw, 0) << path;
                    EXPECT_GE(rh, 0) << path;
                    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << path;
                }
            }
            if (std::string(name) == "run") {
                // The start menu's control covers the whole screen, whatever its shape.
                const Json* start = Element(dumps_.front(), "Canvas/menuMain/startControl");
                ASSERT_NE(start, nullptr);
                const auto& r = start->asArray();
                EXPECT_NEAR(r[0].asDouble(), 0, 0.01);
                EXPECT_NEAR(r[1].asDouble(), 0, 0.01);
                EXPECT_NEAR(r[2].asDouble(), w, 0.01);
                EXPECT_NEAR(r[3].asDouble(), h, 0.01);
                EXPECT_EQ(Element(dumps_.back(), "Canvas/menuMain/startControl"), nullptr)
                    << "hidden once the run starts";
            }
        }
    }
}

// Every screen a player meets (the start menu, the run, each event's panel, the judges, win and
// lose, the unlock, home, both shops, the tutorial and the developer menu: the pictures' script
// goes through them all) lies inside the screen at a 9:16, a 9:19.5 and a 9:21 phone and a 3:4
// tablet. The script's pixels are for 540x1170; they are scaled to each screen, so its drags
// land where they would on it. The notes of the song are the one exception: they scroll in from
// beyond the right edge.
TEST_F(DumpSimTest, EveryShownElementOfEveryScreenLiesInsideTheScreenAtEveryPhoneShape) {
    std::ifstream file(std::string(STRUT_TEST_SOURCE_DIR) + "/../strut/shots.sim");
    ASSERT_TRUE(file) << "the pictures' script";
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    struct Size {
        int width, height;
    };
    for (const Size screen :
         {Size{1080, 1920}, Size{1080, 2340}, Size{1080, 2520}, Size{1536, 2048}}) {
        const double w = screen.width, h = screen.height;
        const double sx = w / 540, sy = h / 1170;
        std::string script;
        for (const std::string& line : lines) {
            std::istringstream in(line);
            std::string verb;
            in >> verb;
            double a = 0, b = 0;
            char buf[96];
            if (verb == "move" && (in >> a >> b)) {
                std::snprintf(buf, sizeof buf, "move %.0f %.0f", a * sx, b * sy);
                script += std::string(buf) + "\n";
            } else if (verb == "drag" && (in >> a >> b)) {
                std::snprintf(buf, sizeof buf, "drag %.0f %g", a * sx, b);
                script += std::string(buf) + "\n";
            } else {
                script += line + "\n";
            }
        }
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        SCOPED_TRACE(size);
        folder_.Remove();
        folder_.Create("strut-dump-sim");
        UseScreen(screen.width, screen.height);
        dumps_.clear();
        Do(script);
        ASSERT_EQ(dumps_.size(), 21u) << "a picture at each of the script's dumps";
        int seen = 0;
        for (size_t i = 0; i < dumps_.size(); ++i) {
            for (const Json& e : dumps_[i].Find("ui")->asArray()) {
                const std::string path = e.Find("path")->asString();
                if (path.find("/noteParent/") != std::string::npos) continue;
                ++seen;
                const auto& r = e.Find("rect")->asArray();
                const double x = r[0].asDouble(), y = r[1].asDouble(), rw = r[2].asDouble(),
                             rh = r[3].asDouble();
                // Half a pixel's rounding is inside.
                EXPECT_TRUE(x >= -0.5 && y >= -0.5 && x + rw <= w + 0.5 && y + rh <= h + 0.5)
                    << "shot " << i + 1 << ": " << path << " " << e.Find("rect")->Dump();
            }
        }
        EXPECT_GT(seen, 21 * 10) << "the screens were drawn";
    }
}

// A save can hold a float JSON cannot (a damaged file, a hand-made one): that field reads null
// and every other field of the record is still there.
TEST_F(DumpSimTest, AFloatTheSaveHoldsAsNaNOrInfinityDumpsAsNullWithTheOtherFieldsKept) {
    struct Case {
        float playTime, unlockProgression;
        bool playTimeNull, unlockNull;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {nan, 0.25f, true, false},
        {12.5f, inf, false, true},
        {-inf, nan, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playTime) + " " + std::to_string(c.unlockProgression));
        folder_.Remove();
        folder_.Create("strut-dump-sim");
        UseScreen(1125, 2436);
        DataVantrel record;
        record.level = 17;
        record.gems = 4321;
        record.hair = 2;
        record.playTime = c.playTime;
        record.unlockProgression = c.unlockProgression;
        record.hairsUnlocked = Int32List{0, 2};
        savefiles::WriteBytes(folder_.path() + "/User/Data/savedata.dat", record.Serialize());
        Do("launch\nwait 0.5\n");
        Json data = *Dump().Find("gameData");
        ASSERT_NE(data.Find("playTime"), nullptr) << data.Dump();
        ASSERT_NE(data.Find("unlockProgression"), nullptr) << data.Dump();
        EXPECT_EQ(data.Find("playTime")->isNull(), c.playTimeNull) << data.Dump();
        EXPECT_EQ(data.Find("unlockProgression")->isNull(), c.unlockNull) << data.Dump();
        if (!c.unlockNull) {
            EXPECT_EQ(data.Find("unlockProgression")->asDouble(), 0.25);
        }
        EXPECT_EQ(data.Find("level")->asInt(), 17);
        EXPECT_EQ(data.Find("gems")->asInt(), 4321);
        EXPECT_EQ(data.Find("hair")->asInt(), 2);
        EXPECT_EQ(data.Find("hairsUnlocked")->Dump(), "[0,2]");
        // Every member in the order the save tool writes them, after the two the file does not
        // hold (init and the path).
        ASSERT_EQ(data.object().size(), 2u + DataVantrel::kMemberCount) << data.Dump();
        for (int i = 0; i < DataVantrel::kMemberCount; ++i)
            EXPECT_EQ(data.object()[2 + static_cast<size_t>(i)].first,
                      DataVantrel::kMemberNames[i]);
    }
}

}  // namespace
