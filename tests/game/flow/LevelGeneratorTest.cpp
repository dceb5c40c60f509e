/*
 * Checks how a level's runway is generated: its size per level number, the spacing of its parts,
 * the items placed on them, the bonus layout of final levels, and what still gets built when
 * templates are missing or the saved level is out of range. Apart from the last two tests, each
 * works on a Scene, whose constructor writes the static level and difficulty, wires the objects
 * and leaves sizes and sky decided. A test may then change the generator's fields before the first
 * Frame builds from them, or call SpawnItems directly to sample many item groups. Results are read
 * back from the engine's root objects by name prefix, so template names carry meaning throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/boot/GameProcess.h"
#include "game/cheats/CheatMenu.h"
#include "game/events/BarLight.h"
#include "game/flow/GameManager.h"
#include "game/flow/HazardPatternContents.h"
#include "game/flow/LevelGenerationController.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/LevelPartData.h"
#include "game/flow/LevelPartSetup.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSettings.h"
#include "tests/support/ProcessTest.h"

namespace {

// Half lengths along z, measured from a part's centre to its end: a platform is 14.933342 long and
// a stage 40.39218. The expected positions in the tests are summed from these, so they have to
// agree with the offsets by which the generator centres a part ahead of the previous end.
constexpr float kPlatformHalf = 7.466671f;
constexpr float kStageHalf = 20.19609f;

// Searching backwards from position 0 can match only at the front, so the rest of the string is
// not scanned. Spawned objects carry a "(Clone)" suffix, which is why prefixes are compared.
// "Hazard" takes in "HazardPatternA(Clone)" but not "RivalHazard(Clone)".
bool StartsWith(const std::string& s, const std::string& p) {
    return s.rfind(p, 0) == 0;
}

// A part as the generator sees it: its kind and an end marker half its length ahead.
Template PartTemplate(const std::string& name, LevelPart kind, float half) {
    // Captured by value, because the builder runs when the template is instantiated, long after
    // this function has returned.
    return {name, [kind, half](SceneObject& root) {
                auto* data = root.AddComponent<LevelPartData>();
                data->currentLevelPart = kind;
                // The marker is a child, so it moves with the part: a platform centred at z 10
                // ends at 17.466671.
                SceneObject* end = SceneObject::Create("endPosition", &root.transform());
                end->transform().SetLocalPosition({0, 0, half});
                data->endPosition = end;
            }};
}

// A pick-up or hazard standing at its own height.
Template Item(const std::string& name, float y = 0.5f) {
    return {name, [y](SceneObject& root) { root.transform().SetLocalPosition({0, y, 0}); }};
}

// The x offset belongs to the template, so a spawned group's place across the runway, -2, 0 or 2,
// tells which template it came from.
Template GemTemplate(const std::string& name, float x) {
    return {name, [x](SceneObject& root) { root.transform().SetLocalPosition({x, 0.75f, 0}); }};
}

// The spots are children of the bar, so Named, which looks at root objects only, counts one object
// per light.
Template BarLightTemplate() {
    return {"BarLight", [](SceneObject& root) {
                auto* bar = root.AddComponent<BarLight>();
                bar->hangingSpotLeft = SceneObject::Create("hangingSpotLeft", &root.transform());
                bar->hangingSpotRight = SceneObject::Create("hangingSpotRight", &root.transform());
            }};
}

// Tests fill this with designated initializers, which must follow the declaration order, so moving
// a field breaks the calls that name several.
struct Options {
    int level = 3;
    bool hard = false;
    bool uniform = false;
    int wearables = 5;
    // The index matters, not just the name: entry 0 is the rival, which is out of reach when
    // spawnRivals is off, and entries 1 and 2 are replaced by patterns in hard levels.
    std::vector<std::string> hazards{"RivalHazard", "Hazard1", "Hazard2", "Hazard3"};
    bool withPlayer = false;
    // Read only when withPlayer is set.
    float playerZ = 0;
};

// One level scene: its LevelManager, the generator with stand-in templates and the controller
// that sizes it; the first frame builds the runway.
struct Scene {
    explicit Scene(const Options& o) {
        // An engine that went before was torn down as at quit, which shuts the singletons.
        SingletonState::ResetProcessState();
        // The statics have to hold their values before the objects are constructed, since the part
        // counts and the sky are decided before this constructor returns. Setting them afterwards
        // would leave the scene sized for another level.
        GameData::level = o.level;
        ABTestManager::hardLevel = o.hard;
        engine = std::make_unique<Engine>();
        Engine& e = *engine;
        // The objects are wired up between BeginConstruction and EndConstruction. The controller
        // needs its levelGenerator and sky list by the time construction ends, so new setup
        // belongs before EndConstruction.
        e.BeginConstruction();
        level = e.CreateObject("LevelManager")->AddComponent<LevelManager>();
        if (o.withPlayer) {
            auto* player = e.CreateObject("Player")->AddComponent<PlayerController>();
            player->transform().SetPosition({0, 0, o.playerZ});
            e.CreateObject("GameManager")->AddComponent<GameManager>()->player = player;
        }
        finish = e.CreateObject("finishLine");
        generator = e.CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
        generator->useLevelGenerator = true;
        generator->generateUniform = o.uniform;
        generator->platformTemplate = PartTemplate("Platform", LevelPart::Platform, kPlatformHalf);
        generator->stageTemplate = PartTemplate("Stage", LevelPart::Stage, kStageHalf);
        // The number in the name is the template's index, which lets a test match a spawned object
        // with an index in repeatCheckWearableParts.
        for (int i = 0; i < o.wearables; ++i)
            generator->wearableTemplates.push_back(Item("Wearable" + std::to_string(i), 1));
        for (const auto& h : o.hazards) generator->hazardTemplates.push_back(Item(h));
        generator->hazardPatternTemplates = {Item("HazardPatternA", 0), Item("HazardPatternB", 0)};
        generator->gemPatternTemplates = {GemTemplate("GemsFinish", 0), GemTemplate("GemsLeft", -2),
                                          GemTemplate("GemsRight", 2)};
        generator->barLightTemplate = BarLightTemplate();
        generator->bonusClothingTemplate = Item("Bonus", 1);
        generator->audiencePlatformTemplate = Item("AudiencePlatform", 0);
        generator->audienceStageTemplate = Item("AudienceStage", 0);
        generator->audienceFinishTemplate = Item("AudienceFinish", 0);
        generator->finishLine = finish;
        controller =
            e.CreateObject("LevelGenerationController")->AddComponent<LevelGenerationController>();
        controller->levelGenerator = generator;
        for (const char* sky : {"Sky0", "Sky1", "Sky2", "Sky3"})
            controller->skyBoxes.emplace_back(sky);
        controller->finalLevelSkybox = Material("SkyFinal");
        e.EndConstruction();
    }
    // Fields changed on the generator count for the runway only if they are set before the first
    // call.
    void Frame() { engine->Step(1.f / 60); }

    // Returns the matching root objects in the engine's order. Inactive ones are included, which
    // the hidden rival test relies on. The pointers are good only while this Scene's engine lives.
    std::vector<SceneObject*> Named(const std::string& prefix) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : engine->RootObjects())
            if (StartsWith(o->name, prefix)) out.push_back(o);
        return out;
    }
    // Pick-ups and hazards (patterns included), in the order they were spawned.
    std::vector<SceneObject*> Items() const {
        // "RivalHazard" needs its own entry because it does not begin with "Hazard"; bonus
        // clothing and gems match no prefix and stay out.
        std::vector<SceneObject*> out;
        for (SceneObject* o : engine->RootObjects())
            for (const char* p : {"Wearable", "RivalHazard", "Hazard"})
                if (StartsWith(o->name, p)) {
                    out.push_back(o);
                    break;
                }
        return out;
    }
    // The range is half open: an item exactly at from counts and one exactly at to does not, so
    // adjoining ranges share no item.
    std::vector<SceneObject*> ItemsBetween(float from, float to) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : Items()) {
            const float z = o->transform().position().z;
            if (z >= from && z < to) out.push_back(o);
        }
        return out;
    }
    // Keeps the order of generatedLevelParts, which is the order along the runway; tests index
    // into it and add up lengths from it.
    std::vector<SceneObject*> Parts() const {
        std::vector<SceneObject*> out;
        for (const auto& r : generator->generatedLevelParts) out.push_back(r.get());
        return out;
    }

    // Owns the objects the raw pointers below refer to, so those must not be kept beyond the
    // Scene.
    std::unique_ptr<Engine> engine;
    LevelManager* level = nullptr;
    LevelGenerator* generator = nullptr;
    LevelGenerationController* controller = nullptr;
    SceneObject* finish = nullptr;
};

class LevelGeneratorTest : public GameProcessTest {};

int CountPrefix(const std::vector<SceneObject*>& items, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        items.begin(), items.end(), [&](SceneObject* o) { return StartsWith(o->name, prefix); }));
}
int Wearables(const std::vector<SceneObject*>& items) {
    return CountPrefix(items, "Wearable");
}
// Whatever is not a wearable counts as a hazard, so pass only lists made by Items, ItemsBetween or
// SpawnItems. Three items of which two are wearables give 1.
int Hazards(const std::vector<SceneObject*>& items) {
    return static_cast<int>(items.size()) - Wearables(items);
}

TEST_F(LevelGeneratorTest, LevelSizesFollowTheLevelNumber) {
    struct Case {
        int level;
        int platforms, stages;
        bool rivals, final;
    };
    // Levels whose remainder by five is 4 are final: five platforms, no stage and a gem maximum of
    // 4. The others grow from three platforms at level 0 to six from level 2 on, with one stage,
    // and rivals appear from level 3.
    const Case cases[] = {
        {0, 3, 1, false, false}, {1, 5, 1, false, false}, {2, 6, 1, false, false},
        {3, 6, 1, true, false},  {4, 5, 0, true, true},   {8, 6, 1, true, false},
        {9, 5, 0, true, true},   {14, 5, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Scene s({.level = c.level});
        // Read before the first frame: the sizes come from construction, while the objects counted
        // further down exist only after Frame.
        EXPECT_EQ(s.generator->platformAmount, c.platforms);
        EXPECT_EQ(s.generator->stageAmount, c.stages);
        EXPECT_EQ(s.generator->spawnRivals, c.rivals);
        EXPECT_EQ(s.level->finalLevel, c.final);
        EXPECT_EQ(s.generator->maxGemGroupAmount, c.final ? 4 : 3);
        s.Frame();
        EXPECT_EQ(static_cast<int>(s.Named("Platform(Clone)").size()), c.platforms);
        EXPECT_EQ(static_cast<int>(s.Named("Stage(Clone)").size()), c.stages);
        // Checked in one direction only, because hazards are drawn at random and a level that
        // allows rivals need not contain one.
        if (!c.rivals) {
            EXPECT_TRUE(s.Named("RivalHazard").empty());
        }
    }
}

TEST_F(LevelGeneratorTest, PartsLieEndToEndAndTheFinishLineFollowsTheLast) {
    Scene s({.level = 6});
    s.Frame();
    // The z where the runway begins. A platform placed first would be centred at -22.2189 +
    // 7.466671 = -14.752229 and end at -7.285558.
    float end = -22.2189f;
    for (SceneObject* part : s.Parts()) {
        const bool stage =
            part->GetComponent<LevelPartData>()->currentLevelPart == LevelPart::Stage;
        const float z = part->transform().position().z;
        EXPECT_NEAR(z, end + (stage ? 20.19609f : 7.466671f), 1e-4f) << part->name;
        EXPECT_EQ(part->transform().position().x, 0);
        // Continues from the measured position and not from an ideal sum, so rounding does not
        // pile up over the seven parts. Wherever the stage falls, six platforms and one stage
        // bring the end to about 107.7733.
        end = z + (stage ? kStageHalf : kPlatformHalf);
    }
    EXPECT_NEAR(s.generator->lastPosition.z, end, 1e-4f);
    // The finish line stands 17.9661 past the last part's end, here at about 125.7394. That gap is
    // the finish area, which gets items of its own.
    EXPECT_NEAR(s.finish->transform().position().z, end + 17.9661f, 1e-4f);
    // Items stand at their own height, within the runway's width.
    for (SceneObject* item : s.Items()) {
        const Vector3 p = item->transform().position();
        EXPECT_FLOAT_EQ(p.y, StartsWith(item->name, "Wearable") ? 1.f : 0.5f);
        EXPECT_LE(std::fabs(p.x), 3.f);
    }
    EXPECT_TRUE(s.Named("BarLight").empty()) << "only bonus levels have bar lights";
    EXPECT_TRUE(s.Named("Audience").empty());
    EXPECT_EQ(RenderSettings::skybox().name, "Sky1");
}

TEST_F(LevelGeneratorTest, FinalLevelHasTheBonusLayout) {
    Scene s({.level = 4});
    s.Frame();
    const auto parts = s.Parts();
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_TRUE(s.Items().empty()) << "no pick-ups or hazards in a bonus level";
    auto bonus = s.Named("Bonus(Clone)");
    ASSERT_EQ(bonus.size(), 1u);
    // The template sets y to 1 but 0 is expected, so the bonus does not keep its own height as the
    // wearables do.
    EXPECT_EQ(bonus[0]->transform().position(),
              (Vector3{0, 0, parts[0]->transform().position().z}));

    // A gem group at each other part's z, keeping its own x and y; the first template again
    // 2 units past the last part's end.
    auto gems = s.Named("Gems");
    ASSERT_EQ(gems.size(), 5u);
    // Starts at 1 because the first part holds the bonus clothing: parts 1 to 4 pair with gem
    // groups 0 to 3, and group 4 is the one at the finish.
    for (size_t i = 1; i < parts.size(); ++i) {
        EXPECT_FLOAT_EQ(gems[i - 1]->transform().position().z, parts[i]->transform().position().z);
        EXPECT_FLOAT_EQ(gems[i - 1]->transform().position().y, 0.75f);
    }
    const float end = s.generator->lastPosition.z;
    EXPECT_EQ(gems[4]->name, "GemsFinish(Clone)");
    EXPECT_FLOAT_EQ(gems[4]->transform().position().z, end + 2);
    EXPECT_EQ(s.generator->currentGemGroupAmount, 0) << "no chance roll, no maximum";

    // One light per part and one at the finish: the first dark, then the beams alternate.
    auto lights = s.Named("BarLight");
    ASSERT_EQ(lights.size(), 6u);
    for (size_t i = 0; i < lights.size(); ++i) {
        auto* bar = lights[i]->GetComponent<BarLight>();
        // Light 0 has both beams off, lights 1, 3 and 5 show the left one and lights 2 and 4 the
        // right one. Without the i > 0 test, light 0 would be expected to show its right beam.
        const bool left = i % 2 == 1, right = i % 2 == 0 && i > 0;
        EXPECT_EQ(bar->hangingSpotLeft->activeSelf(), left) << i;
        EXPECT_EQ(bar->hangingSpotRight->activeSelf(), right) << i;
        // Index 5 has no part to stand at, so it is compared with the finish line's position.
        const float z = i < 5 ? parts[i]->transform().position().z : end + 17.9661f;
        EXPECT_FLOAT_EQ(lights[i]->transform().position().z, z);
    }
    EXPECT_EQ(s.Named("AudiencePlatform").size(), 5u);
    auto finishAudience = s.Named("AudienceFinish");
    ASSERT_EQ(finishAudience.size(), 1u);
    EXPECT_FLOAT_EQ(finishAudience[0]->transform().position().z,
                    s.finish->transform().position().z);
    EXPECT_EQ(RenderSettings::skybox().name, "SkyFinal");
}

TEST_F(LevelGeneratorTest, StageAndFinishAreaGetOneWearableAndOneHazard) {
    for (bool hard : {false, true})
        for (int level = 0; level < 24; ++level) {
            // Final levels carry no items. This leaves out 4, 9, 14 and 19, so 20 levels are built
            // in each of the two difficulties.
            if (level % 5 == 4) continue;
            SCOPED_TRACE((hard ? "hard level " : "level ") + std::to_string(level));
            Scene s({.level = level, .hard = hard});
            s.Frame();
            for (SceneObject* part : s.Parts()) {
                if (part->GetComponent<LevelPartData>()->currentLevelPart != LevelPart::Stage)
                    continue;
                const float start = part->transform().position().z - 20.19609f;
                // SpawnItems puts its first item 0.5 in and the following ones 3.5 apart. In a
                // group begun at the stage's start, two items would stand at 0.5 and 4, inside the
                // window of 7, and a third would fall outside it at 7.5.
                auto items = s.ItemsBetween(start, start + 7);
                EXPECT_EQ(Wearables(items), 1);
                EXPECT_EQ(Hazards(items), 1);
            }
            const float end = s.generator->lastPosition.z;
            // This window is wide enough for a group of four, at 0.5, 4, 7.5 and 11 past the end,
            // so a surplus item in the finish area would be counted.
            auto finish = s.ItemsBetween(end, end + 17.9661f);
            EXPECT_EQ(Wearables(finish), 1);
            EXPECT_EQ(Hazards(finish), 1);
        }
}

TEST_F(LevelGeneratorTest, ItemCountsKeepToTheAllowedPairs) {
    using Pair = std::pair<int, int>;
    struct Case {
        bool hard, lessSpace;
        std::vector<Pair> allowed;
    };
    // Pairs are wearables first, then hazards. Hard levels trade the group of three wearables for
    // one with two hazards, and less space forces one of each whatever the difficulty.
    const Case cases[] = {
        {false, false, {{1, 1}, {2, 1}, {3, 1}, {2, 2}}},
        {true, false, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {false, true, {{1, 1}}},
        {true, true, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hard ? "hard" : "normal") + (c.lessSpace ? ", less space" : ""));
        Scene s({.level = 3, .hard = c.hard});
        std::vector<Pair> seen;
        // The comparison after the loop works both ways: a pair outside the list fails, and so
        // does an allowed pair that did not turn up. The many draws are there to give the rarer
        // pairs their chance.
        for (int i = 0; i < 200; ++i) {
            auto items = s.generator->SpawnItems(0, c.lessSpace);
            // A pattern stands for one hazard.
            const Pair p{Wearables(items), Hazards(items)};
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
            // The returned list is ordered along the runway: item k stands at 0.5 + 3.5k, so four
            // items are at 0.5, 4, 7.5 and 11.
            for (size_t k = 0; k < items.size(); ++k)
                EXPECT_FLOAT_EQ(items[k]->transform().position().z,
                                0.5f + 3.5f * static_cast<float>(k));
        }
        std::sort(seen.begin(), seen.end());
        auto allowed = c.allowed;
        std::sort(allowed.begin(), allowed.end());
        EXPECT_EQ(seen, allowed);
    }
}

TEST_F(LevelGeneratorTest, SameSeedAndLevelGiveTheSameLayout) {
    // Copies names and positions out instead of keeping pointers, because the scene and its engine
    // end with the call. The seed is set before the frame, since the first frame is what draws the
    // layout.
    auto layout = [](int level, int seed) {
        Scene s({.level = level, .hard = true});
        s.generator->generationSeed = seed;
        s.Frame();
        std::vector<std::pair<std::string, Vector3>> out;
        for (SceneObject* o : s.engine->RootObjects())
            out.emplace_back(o->name, o->transform().position());
        return out;
    };
    const auto a = layout(7, 200);
    EXPECT_EQ(a, layout(7, 200));
    // Level and seed each have to change the outcome by themselves, so each is varied while the
    // other stays put.
    EXPECT_NE(a, layout(8, 200));
    EXPECT_NE(a, layout(7, 201));
}

TEST_F(LevelGeneratorTest, RepeatListsCycleThroughEveryTemplateBeforeStartingAgain) {
    // Level 3 lets rivals in and is not hard, so all three hazard templates are in reach and keep
    // their own names. Three templates on both sides let one block size serve for both lists.
    Scene s({.level = 3, .wearables = 3, .hazards = {"RivalHazard", "Hazard1", "Hazard2"}});
    std::vector<std::string> wearables, hazards;
    // Less space gives one wearable and one hazard per call, so twelve calls yield twelve names on
    // each side, or four full cycles of three.
    for (int i = 0; i < 12; ++i)
        for (SceneObject* item : s.generator->SpawnItems(0, true))
            (StartsWith(item->name, "Wearable") ? wearables : hazards).push_back(item->name);
    for (auto* names : {&wearables, &hazards}) {
        ASSERT_EQ(names->size(), 12u);
        for (size_t block = 0; block < 12; block += 3) {
            std::vector<std::string> b(names->begin() + static_cast<long>(block),
                                       names->begin() + static_cast<long>(block) + 3);
            std::sort(b.begin(), b.end());
            // After sorting, equal names are neighbours, and unique returns the end only if it
            // dropped none. Wearable0, Wearable1, Wearable2 passes; Wearable0, Wearable0,
            // Wearable2 fails.
            EXPECT_EQ(std::unique(b.begin(), b.end()), b.end())
                << "block " << block / 3 << " repeats a template";
        }
    }
    // A full list is emptied by the next pick, which then starts the new cycle.
    s.generator->repeatCheckWearableParts = {0, 1, 2};
    auto items = s.generator->SpawnItems(0, true);
    ASSERT_EQ(s.generator->repeatCheckWearableParts.size(), 1u);
    // The list holds template indices, so the one entry left must name the wearable that was just
    // spawned.
    const int pick = s.generator->repeatCheckWearableParts[0];
    EXPECT_EQ(Wearables(items), 1);
    EXPECT_EQ(CountPrefix(items, "Wearable" + std::to_string(pick)), 1);
}

// In hard levels, templates 1 and 2 stand for a pattern; spawned in draw order, no pattern may
// follow another directly, across groups too.
TEST_F(LevelGeneratorTest, HardLevelsNeverPlaceTwoPatternsInARow) {
    Scene s({.level = 3, .hard = true});
    // No frame is run, so the scene holds only the items of these 300 groups, in the order they
    // were drawn.
    for (int i = 0; i < 300; ++i) s.generator->SpawnItems(0, false);
    int patterns = 0;
    bool previousWasPattern = false;
    for (SceneObject* o : s.Items()) {
        // Skipping leaves previousWasPattern as it was: a wearable between two patterns does not
        // separate them, only another hazard does.
        if (StartsWith(o->name, "Wearable")) continue;
        const bool pattern = StartsWith(o->name, "HazardPattern");
        EXPECT_FALSE(pattern && previousWasPattern);
        EXPECT_FALSE(o->name == "Hazard1(Clone)" || o->name == "Hazard2(Clone)")
            << "1 and 2 become patterns";
        if (pattern) {
            ++patterns;
            EXPECT_FLOAT_EQ(o->transform().position().x, 0) << "a pattern spans the runway";
        }
        previousWasPattern = pattern;
    }
    // Keeps the checks above from passing merely because hardly a pattern was drawn.
    EXPECT_GT(patterns, 50);
}

TEST_F(LevelGeneratorTest, UniformLayoutPutsTheStageAfterTheFourthPlatform) {
    // Level 3 has six platforms and one stage. With generateUniform the stage's place is fixed at
    // index 4, so the names can be compared outright without depending on a seed.
    Scene s({.level = 3, .uniform = true});
    s.Frame();
    std::vector<std::string> names;
    for (SceneObject* p : s.Parts()) names.push_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Platform(Clone)", "Platform(Clone)",
                                               "Platform(Clone)", "Platform(Clone)", "Stage(Clone)",
                                               "Platform(Clone)", "Platform(Clone)"}));
}

// Mended: with rivals off, only templates 1 and 2 are in reach, so the re-draw after a pattern
// could never find another; and a range with no template at all used to index past the list.
TEST_F(LevelGeneratorTest, HazardDrawsEndWhenOnlyPatternsOrNothingIsInReach) {
    {
        Scene s({.level = 3, .hard = true, .hazards = {"RivalHazard", "Hazard1", "Hazard2"}});
        // Construction switches rivals on for level 3, so this has to come after the Scene is
        // made.
        s.generator->spawnRivals = false;
        // Starts in the state where a pattern was just placed, so the very first draw already asks
        // for something else and finds none.
        s.generator->lastHazardWasPattern = true;
        int patterns = 0;
        for (int i = 0; i < 20; ++i)
            patterns += CountPrefix(s.generator->SpawnItems(0, true), "HazardPattern");
        EXPECT_EQ(patterns, 20)
            << "every hazard in reach is a pattern, so patterns follow each other";
    }
    // Both lists leave nothing to draw, in two ways: one holds only the rival, which is out of
    // reach, and the other is empty.
    for (std::vector<std::string> hazards :
         {std::vector<std::string>{"RivalHazard"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(std::to_string(hazards.size()) + " hazard templates, rivals off");
        Scene s({.level = 3, .hazards = hazards});
        s.generator->spawnRivals = false;
        auto items = s.generator->SpawnItems(0, false);
        EXPECT_EQ(Hazards(items), 0);
        EXPECT_GE(Wearables(items), 1) << "the pick-ups still come";
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no hazard template in reach"));
    }
    // Nor do missing wearables stop a level.
    Scene s({.level = 3, .wearables = 0});
    s.Frame();
    EXPECT_TRUE(s.Named("Wearable").empty());
    EXPECT_FALSE(s.Named("Hazard").empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no wearable templates"));
}

// Mended: a saved level below zero (or near the end of the range) builds a level and picks a
// real sky instead of indexing before the list or overflowing the seed.
TEST_F(LevelGeneratorTest, BadSavedLevelsStillBuildALevel) {
    struct Case {
        int level;
        const char* sky;
    };
    // The expected skies follow level / 5, truncated towards zero and wrapped into the four
    // entries: -1 gives 0, -5 and -6 give -1 and so Sky3, -11 gives -2 and so Sky2. INT_MAX / 5 is
    // 429496729, which leaves 1 by four; INT_MIN gives the negative of it and so Sky3.
    const Case cases[] = {{-1, "Sky0"},  {-5, "Sky3"},      {-6, "Sky3"},
                          {-11, "Sky2"}, {INT_MIN, "Sky3"}, {INT_MAX, "Sky1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Scene s({.level = c.level});
        s.Frame();
        // The remainder of a negative number is negative in C++: -1, -6 and -11 leave -1 by five,
        // not the 4 that marks a final level. Wrapping the remainder upwards would turn these into
        // bonus levels.
        EXPECT_FALSE(s.level->finalLevel);
        EXPECT_EQ(RenderSettings::skybox().name, c.sky);
        // Six platforms and one stage, the same as an ordinary level from 2 on.
        EXPECT_EQ(s.Parts().size(), 7u);
    }
}

TEST_F(LevelGeneratorTest, AForcedThemeKeepsTheSkyExceptInFinalLevels) {
    struct Case {
        int level;
        bool forced;
        const char* sky;
    };
    // Unforced, the sky changes after five levels and starts over after four skies: 3 / 5 is 0, 5
    // / 5 is 1, and 21 / 5 is 4, which wraps back to Sky0.
    const Case cases[] = {{3, false, "Sky0"},  {5, false, "Sky1"},    {21, false, "Sky0"},
                          {3, true, "Forced"}, {4, true, "SkyFinal"}, {9, false, "SkyFinal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.forced ? ", forced" : ""));
        // Set before the Scene, whose construction chooses the sky. "Forced" can be read
        // afterwards only if construction left the skybox alone.
        RenderSettings::SetSkybox(Material("Forced"));
        CheatMenu::overwriteTheme = c.forced;
        Scene s({.level = c.level});
        EXPECT_EQ(RenderSettings::skybox().name, c.sky);
    }
    GameProcess::Reset();
    EXPECT_FALSE(CheatMenu::overwriteTheme);
}

TEST_F(LevelGeneratorTest, TheFirstRivalNearThePlayerIsHidden) {
    {
        Scene s({.level = 3, .withPlayer = true, .playerZ = 0});
        s.Frame();
        auto rivals = s.Named("RivalHazard");
        ASSERT_FALSE(rivals.empty());
        std::vector<SceneObject*> hidden;
        // Hiding switches the object off without removing it, so the rival is still among the root
        // objects.
        for (SceneObject* r : rivals)
            if (!r->activeSelf()) hidden.push_back(r);
        ASSERT_EQ(hidden.size(), 1u);
        EXPECT_LE(std::fabs(hidden[0]->transform().position().z), 50.f);
        // The flag is used up by the first hidden rival, which is why later ones near the player
        // stay visible.
        EXPECT_FALSE(s.generator->skipFirstRivalHazard);
    }
    // The runway of level 3 ends at about z 107.8, so a player at 1000 is far more than 50 from
    // any rival. Nothing is hidden and the flag stays set for a later one.
    Scene far({.level = 3, .withPlayer = true, .playerZ = 1000});
    far.Frame();
    for (SceneObject* r : far.Named("RivalHazard")) EXPECT_TRUE(r->activeSelf());
    EXPECT_TRUE(far.generator->skipFirstRivalHazard);
}

// Authored data with holes: each hole is logged and the rest of the level is still built.
TEST_F(LevelGeneratorTest, MissingTemplatesAreLoggedAndTheRestIsBuilt) {
    {
        Scene s({.level = 3, .hard = true});
        s.generator->hazardPatternTemplates.clear();
        s.generator->finishLine = nullptr;
        s.Frame();
        EXPECT_TRUE(s.Named("HazardPattern").empty());
        // Which of the two was drawn depends on the seed, so it is enough that either appears
        // under its own name.
        EXPECT_FALSE(s.Named("Hazard1").empty() && s.Named("Hazard2").empty())
            << "the plain hazards stand in";
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no hazard patterns set"));
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no finish line set"));
        EXPECT_EQ(s.Parts().size(), 7u);
    }
    // Drops the messages of the first scene, so the warnings checked below must come from the
    // second.
    Log::Clear();
    Scene s({.level = 4});
    s.generator->gemPatternTemplates.clear();
    // The template can be instantiated but lacks the component. All six lights are still placed,
    // and only switching their beams is left out.
    s.generator->barLightTemplate = {"BarLight", [](SceneObject&) {}};
    s.Frame();
    EXPECT_EQ(s.Parts().size(), 5u);
    EXPECT_EQ(s.Named("Bonus").size(), 1u);
    EXPECT_EQ(s.Named("BarLight").size(), 6u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no gem group templates set"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no gem group template set for the finish"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no BarLight"));
}

TEST_F(LevelGeneratorTest, WithoutTheSwitchNothingIsBuiltButTheSeedIsSet) {
    Scene s({.level = 3});
    s.generator->useLevelGenerator = false;
    s.Frame();
    EXPECT_TRUE(s.Parts().empty());
    EXPECT_TRUE(s.Items().empty());
    // Saved before InitState below overwrites the global generator. The state must equal a fresh
    // one seeded with 203, the level 3 added to 200, so no random number may have been drawn in
    // between.
    const auto after = Random::state();
    Random::InitState(203);
    EXPECT_EQ(after, Random::state());
}

TEST_F(LevelGeneratorTest, PartsDarkenInFinalLevels) {
    for (bool final : {false, true}) {
        SingletonState::ResetProcessState();
        Engine e;
        auto* level = e.CreateObject("LevelManager")->AddComponent<LevelManager>();
        // Set by hand, as this scene has no controller to decide it from the level number. It has
        // to be in place before the step in which the part picks its mesh.
        level->finalLevel = final;
        SceneObject* floor = e.CreateObject("floor");
        floor->AddComponent<MeshRenderer>()->SetSharedMesh("Box");
        // The component sits on the object whose renderer it changes, and darkLevelPart is filled
        // in before the step.
        floor->AddComponent<LevelPartSetup>()->darkLevelPart = Mesh{"BoxDark"};
        e.Step(1.f / 60);
        EXPECT_EQ(floor->GetComponent<MeshRenderer>()->sharedMesh().name,
                  final ? "BoxDark" : "Box");
    }
}

TEST_F(LevelGeneratorTest, PatternsShowOneLookForAllTheirObstacles) {
    int videoGames = 0;
    for (int round = 0; round < 40; ++round) {
        // Rounds 0 to 19 choose freely and rounds 20 to 39 use the simpler items.
        ABTestManager::simplerItems = round >= 20;
        Engine e;
        SceneObject* root = e.CreateObject("HazardPatternA");
        auto* contents = root->AddComponent<HazardPatternContents>();
        for (int i = 0; i < 3; ++i) {
            contents->steakModels.emplace_back(
                SceneObject::Create("steakModels", &root->transform()));
            contents->videoGameModels.emplace_back(
                SceneObject::Create("videoGameModels", &root->transform()));
        }
        e.Step(1.f / 60);
        // The first obstacle sets the expectation for the other two: a pattern mixing steaks and
        // video games would fail, and so would one showing both models or neither.
        const bool steak = contents->steakModels[0]->activeSelf();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(contents->steakModels[i]->activeSelf(), steak);
            EXPECT_EQ(contents->videoGameModels[i]->activeSelf(), !steak);
        }
        if (ABTestManager::simplerItems) {
            EXPECT_TRUE(steak) << "simpler items are always steaks";
        }
        videoGames += steak ? 0 : 1;
    }
    // Only the first 20 rounds can add to this. It shows that the choice is a real one and that
    // steaks are not simply shown in all cases.
    EXPECT_GT(videoGames, 0);
}

}  // namespace
