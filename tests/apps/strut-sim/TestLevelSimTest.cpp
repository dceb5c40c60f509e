// The designers' test levels and the bonus level, loaded as a player's session would load them:
// each layout, read back from a dump, has to be what the level's name promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

struct Spawned {
    std::string name;
    float x = 0, z = 0;
};

bool Starts(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
bool IsPart(const Spawned& s) {
    return s.name == "Platform(Clone)" || s.name == "Stage(Clone)";
}
bool IsGemGroup(const Spawned& s) {
    return Starts(s.name, "Gem");
}
bool IsItem(const Spawned& s) {
    return Starts(s.name, "Wearable") || Starts(s.name, "Hazard") ||
           Starts(s.name, "SweepingHazard") || Starts(s.name, "RivalHazard");
}

class TestLevelSimTest : public SessionFixture {
  protected:
    TestLevelSimTest() : SessionFixture("strut-test-level-sim") {}
    // The runway of a scene loaded by name (or build index) with the save at `level`.
    std::vector<Spawned> Layout(int level, const std::string& scene) {
        Do("level " + std::to_string(level) + "\nlaunch\nwait 1\nscene " + scene + "\nwait 0.2\n");
        const Json d = Dump();
        EXPECT_EQ(d.Find("scene")->Find("name")->asString(),
                  scene == "2" ? std::string("Level") : scene);
        std::vector<Spawned> out;
        for (const Json& o : d.Find("runway")->asArray()) {
            const auto& p = o.Find("position")->asArray();
            out.push_back({o.Find("name")->asString(), static_cast<float>(p[0].asDouble()),
                           static_cast<float>(p[2].asDouble())});
        }
        return out;
    }
    static int Count(const std::vector<Spawned>& all, const std::string& name) {
        int n = 0;
        for (const Spawned& s : all) n += s.name == name;
        return n;
    }
    template <class Pred>
    static int CountIf(const std::vector<Spawned>& all, Pred pred) {
        int n = 0;
        for (const Spawned& s : all) n += pred(s) ? 1 : 0;
        return n;
    }
};

TEST_F(TestLevelSimTest, EachTestLevelHasTheLayoutItsNameSays) {
    struct Case {
        const char* scene;
        int platforms, stages;
        bool patterns;   // hazard patterns, which only a hard layout lays
        bool gemsEvery;  // a gem group on every platform
    };
    const Case cases[] = {
        {"LevelTest", 6, 1, false, false},     {"LongLevel", 18, 1, false, false},
        {"QuickJudges", 0, 0, false, false},   {"ExpertLevel", 6, 1, true, false},
        {"ExpertLevelGems", 6, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        const std::vector<Spawned> all = Layout(3, c.scene);
        EXPECT_EQ(Count(all, "Platform(Clone)"), c.platforms);
        EXPECT_EQ(Count(all, "Stage(Clone)"), c.stages);
        const int patterns =
            CountIf(all, [](const Spawned& s) { return Starts(s.name, "HazardPattern"); });
        EXPECT_EQ(patterns > 0, c.patterns) << patterns << " hazard patterns";
        for (const Spawned& s : all)
            if (Starts(s.name, "HazardPattern")) {
                EXPECT_EQ(s.x, 0) << "a pattern spans the runway";
            }
        if (c.gemsEvery) {
            // Every platform's z holds a gem group, and only the stage and the finish have items.
            for (const Spawned& part : all) {
                if (part.name != "Platform(Clone)") continue;
                bool gems = false;
                for (const Spawned& s : all) gems = gems || (IsGemGroup(s) && s.z == part.z);
                EXPECT_TRUE(gems) << "no gem group on the platform at z " << part.z;
            }
            EXPECT_EQ(CountIf(all, IsItem), 4) << "one wearable and one hazard each at the stage "
                                                  "and the finish";
        }
    }
}

TEST_F(TestLevelSimTest, TheTestLevelIsTheSavedLevelsOwnLayout) {
    const std::vector<Spawned> plain = Layout(7, "2");
    TearDown();
    SetUp();
    const std::vector<Spawned> test = Layout(7, "LevelTest");
    ASSERT_EQ(plain.size(), test.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].name, test[i].name) << i;
        EXPECT_EQ(plain[i].x, test[i].x) << i;
        EXPECT_EQ(plain[i].z, test[i].z) << i;
    }
}

TEST_F(TestLevelSimTest, QuickJudgesPutsTheJudgesRightAfterTheStart) {
    const std::vector<Spawned> all = Layout(3, "QuickJudges");
    EXPECT_EQ(CountIf(all, IsPart), 0);
    // Only the finish's own pair of items, before the line, which lies short of z 0.
    ASSERT_EQ(CountIf(all, IsItem), 2);
    for (const Spawned& s : all) EXPECT_LT(s.z, 0) << s.name;
    // The level starts by itself; with nothing worn the judges send him to the lose screen.
    Do("wait 14\n");
    const Json d = Dump();
    EXPECT_EQ(d.Find("player")->Find("state")->asString(), "Pose");
    ASSERT_TRUE(d.Find("lose")->Find("shown")->asBool());
    EXPECT_EQ(d.Find("lose")->Find("offer")->asString(), "bribe");
}

TEST_F(TestLevelSimTest, ABonusLevelIsGemsLightsAndAudienceWithoutStageOrItems) {
    // Level index 4 is the fifth level shown, the first bonus level.
    const std::vector<Spawned> all = Layout(4, "2");
    std::vector<float> parts;
    for (const Spawned& s : all)
        if (IsPart(s)) parts.push_back(s.z);
    EXPECT_EQ(Count(all, "Platform(Clone)"), 5);
    EXPECT_EQ(Count(all, "Stage(Clone)"), 0);
    EXPECT_EQ(CountIf(all, IsItem), 0);
    ASSERT_EQ(parts.size(), 5u);
    float first = parts[0], last = parts[0];
    for (float z : parts) {
        first = std::min(first, z);
        last = std::max(last, z);
    }
    // The bonus pick-up on the first part, a gem group on each of the others, and the first
    // gem group again past the end of the last part (half a platform on, then 2).
    ASSERT_EQ(Count(all, "BonusClothing(Clone)"), 1);
    for (const Spawned& s : all)
        if (s.name == "BonusClothing(Clone)") {
            EXPECT_EQ(s.z, first);
        }
    for (float z : parts) {
        if (z == first) continue;
        EXPECT_EQ(CountIf(all, [z](const Spawned& s) { return IsGemGroup(s) && s.z == z; }), 1)
            << "gem groups on the part at z " << z;
    }
    EXPECT_EQ(CountIf(all,
                      [last](const Spawned& s) {
                          return s.name == "GemLine(Clone)" &&
                                 std::abs(s.z - (last + 7.466671f + 2)) < 1e-3f;
                      }),
              1);
    // A bar light and an audience group per part, and one more of each at the finish line.
    EXPECT_EQ(Count(all, "BarLight(Clone)"), 6);
    EXPECT_EQ(Count(all, "AudiencePlatform(Clone)"), 5);
    EXPECT_EQ(Count(all, "AudienceFinish(Clone)"), 1);
}

}  // namespace
