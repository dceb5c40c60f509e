// The run as a player sees it, through a strut-sim session: drags steer the player into what
// the generator laid out, and the dumps show what it did to him. The layout comes from the level
// seed, so each test reads it from a dump and steers by it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

constexpr float kScreenHeight = 2436;
constexpr float kRunwayUnitsPerScreen = 15;  // the player's inputScalar
constexpr float kRunSpeed = 6;               // his top speed along the runway

struct Item {
    std::string name;
    float x = 0, z = 0;
};

class RunwaySimTest : public SessionFixture {
  protected:
    RunwaySimTest() : SessionFixture("strut-runway-sim") {}
    static float PlayerX(const Json& d) {
        return static_cast<float>(d.Find("player")->Find("position")->asArray()[0].asDouble());
    }
    static float PlayerZ(const Json& d) {
        return static_cast<float>(d.Find("player")->Find("position")->asArray()[2].asDouble());
    }
    static int Pieces(const Json& d) {
        return static_cast<int>(d.Find("player")->Find("pieces")->asInt());
    }
    static std::vector<Item> Runway(const Json& d) {
        std::vector<Item> out;
        for (const Json& o : d.Find("runway")->asArray()) {
            const auto& p = o.Find("position")->asArray();
            if (o.Find("shown")->asBool())
                out.push_back({o.Find("name")->asString(), static_cast<float>(p[0].asDouble()),
                               static_cast<float>(p[2].asDouble())});
        }
        return out;
    }
    static bool Starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
    static bool IsWearable(const Item& i) { return Starts(i.name, "Wearable"); }
    static bool IsPlainHazard(const Item& i) {
        return Starts(i.name, "HazardSpill") || Starts(i.name, "HazardCase") ||
               Starts(i.name, "HazardBench");
    }

    // The nearest item ahead that `want` accepts, at least `lead` units in front of the player,
    // with nothing else within two lanes of its line on the way there (so only it is met).
    static const Item* Ahead(const std::vector<Item>& items, float px, float pz, float lead,
                             bool (*want)(const Item&)) {
        const Item* best = nullptr;
        for (const Item& i : items)
            if (want(i) && i.z > pz + lead && (!best || i.z < best->z)) {
                bool clear = true;
                for (const Item& o : items)
                    if (&o != &i && o.z > pz && o.z < i.z + 1.5f && std::abs(o.x - i.x) < 1.6f &&
                        (IsWearable(o) || IsPlainHazard(o) || Starts(o.name, "Sweeping") ||
                         Starts(o.name, "RivalHazard")))
                        clear = false;
                (void)px;
                if (clear) best = &i;
            }
        return best;
    }

    // Waits until the player is `before` units short of z, then drags him onto the lane x.
    void SteerOnto(float x, float z, float before = 5) {
        const Json d = Dump();
        const float wait = (z - before - PlayerZ(d)) / kRunSpeed;
        if (wait > 0) Do("wait " + std::to_string(wait) + "\n");
        const Json now = Dump();
        const float pixels = (x - PlayerX(now)) * kScreenHeight / kRunwayUnitsPerScreen;
        Do("drag " + std::to_string(pixels) + " 0.2\n");
    }
    // Walks on until the player is just past z, before whatever lies further on.
    void PassBeyond(float z) {
        const float wait = (z + 1 - PlayerZ(Dump())) / kRunSpeed;
        if (wait > 0) Do("wait " + std::to_string(wait) + "\n");
    }
    void StartRun() { Do("launch\nwait 1\ntap startControl\nwait 1.7\n"); }
};

TEST_F(RunwaySimTest, ADragSteersThePlayerOntoAPickUpThatHeThenWears) {
    StartRun();
    const Json d = Dump();
    ASSERT_EQ(Pieces(d), 0);
    const std::vector<Item> items = Runway(d);
    const Item* wearable = Ahead(items, PlayerX(d), PlayerZ(d), 8, IsWearable);
    ASSERT_NE(wearable, nullptr) << d.Find("runway")->Dump();
    const Item target = *wearable;
    SteerOnto(target.x, target.z);
    PassBeyond(target.z);
    const Json after = Dump();
    EXPECT_EQ(Pieces(after), 1) << target.name << " at " << target.x << ", " << target.z << "\n"
                                << after.Dump();
    const char* slots[] = {"WearableWig", "WearableMakeUp", "WearableTop", "WearableSkirt",
                           "WearableShoes"};
    for (int slot = 0; slot < 5; ++slot)
        if (Starts(target.name, slots[slot])) {
            EXPECT_TRUE(after.Find("player")->Find("worn")->asArray()[slot].asBool())
                << target.name;
        }
    for (const Item& i : Runway(after))
        EXPECT_FALSE(i.name == target.name && i.z == target.z) << "the pick-up is gone";
}

TEST_F(RunwaySimTest, AHazardTakesAWornPieceOff) {
    StartRun();
    const Json d = Dump();
    const std::vector<Item> items = Runway(d);
    const Item* wearable = Ahead(items, PlayerX(d), PlayerZ(d), 8, IsWearable);
    ASSERT_NE(wearable, nullptr);
    const Item first = *wearable;
    SteerOnto(first.x, first.z);
    PassBeyond(first.z);
    const Json dressed = Dump();
    ASSERT_GE(Pieces(dressed), 1) << dressed.Dump();
    const std::vector<Item> left = Runway(dressed);
    const Item* hazard = Ahead(left, PlayerX(dressed), PlayerZ(dressed), 4, IsPlainHazard);
    ASSERT_NE(hazard, nullptr) << dressed.Find("runway")->Dump();
    const Item h = *hazard;
    const int before = Pieces(dressed);
    SteerOnto(h.x, h.z);
    PassBeyond(h.z);
    const Json after = Dump();
    EXPECT_EQ(Pieces(after), before - 1) << h.name << " at " << h.x << ", " << h.z << " from "
                                         << PlayerX(dressed) << ", " << PlayerZ(dressed) << "\n"
                                         << after.Dump();
}

TEST_F(RunwaySimTest, ARivalWalkerTripsThePlayerAndHeGetsUp) {
    // Rivals walk from the fourth level on; the eighth level's layout has one before its stage.
    GameData::Initialize();
    GameData::level = 7;
    ASSERT_TRUE(GameData::SaveGameData());
    Do("launch\nwait 1\nscene 2\nwait 0.2\n");
    const Json d = Dump();
    ASSERT_EQ(d.Find("scene")->Find("index")->asInt(), 2);
    const Item* walker = nullptr;
    const std::vector<Item> items = Runway(d);
    for (const Item& i : items)
        if (Starts(i.name, "RivalHazard") && i.z > PlayerZ(d) + 20 && (!walker || i.z < walker->z))
            walker = &i;
    ASSERT_NE(walker, nullptr) << d.Find("runway")->Dump();
    const Item w = *walker;
    // She walks towards him once he is within 40 of her: meet her in her lane, well before.
    Do("wait 1.7\n");
    const Json running = Dump();
    ASSERT_TRUE(running.Find("gameManager")->Find("playing")->asBool()) << running.Dump();
    const float pixels = (w.x - PlayerX(running)) * kScreenHeight / kRunwayUnitsPerScreen;
    Do("drag " + std::to_string(pixels) + " 0.2\n");
    bool fell = false;
    for (int i = 0; i < 200 && !fell; ++i) {
        Do("frames 3\n");
        const Json now = Dump();
        fell = now.Find("player")->Find("falling")->asBool();
        if (fell) {
            EXPECT_EQ(now.Find("player")->Find("speedZ")->asDouble(), 0.0) << now.Dump();
        }
    }
    ASSERT_TRUE(fell) << "the walker at " << w.x << ", " << w.z << " never met him";
    Do("wait 4\n");
    const Json up = Dump();
    EXPECT_FALSE(up.Find("player")->Find("falling")->asBool()) << "the fall ends and he gets up";
    EXPECT_GT(up.Find("player")->Find("speedZ")->asDouble(), 0.0);
}

// The script that draws the knocks up close meets each of them at the dump that says so: a
// pick-up just taken, a garment just knocked off, the rival's bump, and him up again after it.
TEST_F(RunwaySimTest, TheKnocksScriptMeetsEachKnockWhereItSays) {
    std::string script;
    ASSERT_TRUE(ReadScript("rival-bump.sim", script));
    // Its drag is in pixels of the screen the pictures are drawn at.
    SimOptions options;
    options.dataDir = folder_.path();
    options.screenWidth = 540;
    options.screenHeight = 1170;
    options.out = [this](const std::string& line) {
        Json j;
        JsonError e;
        ASSERT_TRUE(Json::Parse(line, j, e)) << e.ToString();
        dumps_.push_back(j);
    };
    session_.reset();
    session_ = std::make_unique<SimSession>(options);
    Do(script);
    ASSERT_EQ(dumps_.size(), 5u);
    auto falling = [&](size_t i) { return dumps_[i].Find("player")->Find("falling")->asBool(); };
    EXPECT_EQ(Pieces(dumps_[0]), 2);
    EXPECT_FALSE(falling(0));
    EXPECT_EQ(Pieces(dumps_[1]), 2) << "the spill took one of three";
    EXPECT_FALSE(falling(1));
    EXPECT_EQ(Pieces(dumps_[2]), 1) << "the bump took another";
    EXPECT_TRUE(falling(2));
    EXPECT_TRUE(falling(3));
    EXPECT_FALSE(falling(4));
    EXPECT_GT(dumps_[4].Find("player")->Find("speedZ")->asDouble(), 0.0);
}

}  // namespace
