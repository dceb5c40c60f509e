/*
 * Builds the runway in one pass over a seeded random source. GenerateLevel spawns the parts,
 * evenly spaced or shuffled, PlaceParts lays them out and fills them, and the finish follows from
 * the end of the last part. lastPosition carries the end of the laid runway from step to step,
 * while the repeat lists and light flags carry choices from group to group. Layouts depend on the
 * order and number of random draws, so adding, removing or moving one changes what later draws
 * give for the same level. A missing template is logged and skipped.
 */
#include "game/flow/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "game/events/BarLight.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelPartData.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
bool Contains(const std::vector<int32_t>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool StartsWith(const std::string& name, std::string_view prefix) {
    return name.rfind(prefix, 0) == 0;
}

// Keeps the object's own x and y, unlike SpawnAt, which sets all three.
void SetZ(SceneObject& o, float z) {
    Vector3 p = o.transform().position();
    p.z = z;
    o.transform().SetPosition(p);
}
}  // namespace

void LevelGenerator::Start() {
    GenerateLevel();
}

int32_t LevelGenerator::SeedFor(int32_t level) const {
    // With seed 200, level 7 gives 207. The highest level gives 2147483847 in 64 bits, which wraps
    // to -2147483449.
    const int64_t sum = static_cast<int64_t>(generationSeed) + level;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
}

template <class T>
void LevelGenerator::Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i)
        std::swap(list[static_cast<size_t>(Random::Range(0, count))], list[static_cast<size_t>(i)]);
}

SceneObject* LevelGenerator::Spawn(const Template& t) {
    SceneObject* o = engine().Instantiate(t);
    spawnedObjects.emplace_back(o);
    return o;
}

SceneObject* LevelGenerator::SpawnAt(const Template& t, Vector3 position, const char* what) {
    if (!t) {
        Log::Warning(std::string("LevelGenerator: no ") + what +
                     " template set; nothing placed there");
        return nullptr;
    }
    SceneObject* o = Spawn(t);
    o->transform().SetPosition(position);
    return o;
}

void LevelGenerator::GenerateLevel() {
    // Seeding comes before the exit below, so a scene with the generator switched off still gets
    // its level's random sequence.
    Random::InitState(SeedFor(GameData::level));
    if (!useLevelGenerator) return;
    LevelManager* level = LevelManager::Instance();
    const bool finalLevel = level && level->finalLevel;

    auto spawnPart = [this](const Template& t, const char* what) {
        if (!t) {
            Log::Warning(std::string("LevelGenerator: no ") + what +
                         " template set; the runway goes without it");
            return;
        }
        generatedLevelParts.emplace_back(Spawn(t));
    };
    if (generateUniform) {
        // Stages at even steps between the platforms, none before the second platform.
        const double d = stageAmount > 0 ? (static_cast<double>(platformAmount) - 1) /
                                               (static_cast<double>(stageAmount) + 1)
                                         : 0;
        int stages = 0;
        for (int j = 0; j < platformAmount; ++j) {
            spawnPart(platformTemplate, "platform");
            // The order of these tests matters: d is 0 without stages or with a single platform,
            // and both cases stop before fmod would divide by it.
            if (j >= 1 && stages < stageAmount &&
                std::floor(std::fmod(static_cast<double>(j), d)) == 0) {
                spawnPart(stageTemplate, "stage");
                ++stages;
            }
        }
    } else {
        for (int i = 0; i < platformAmount; ++i) spawnPart(platformTemplate, "platform");
        for (int i = 0; i < stageAmount; ++i) spawnPart(stageTemplate, "stage");
        Shuffle(generatedLevelParts);
    }
    PlaceParts(finalLevel);

    const float finishZ = lastPosition.z + finishLength;
    if (SceneObject* line = finishLine.get())
        line->transform().SetPosition({0, 0, finishZ});
    else
        Log::Warning("LevelGenerator: no finish line set; the runway ends without one");
    if (finalLevel) {
        if (gemPatternTemplates.empty() || !gemPatternTemplates[0]) {
            Log::Warning("LevelGenerator: no gem group template set for the finish");
        } else {
            SceneObject* gems = Spawn(gemPatternTemplates[0]);
            SetZ(*gems, lastPosition.z + 2);
        }
    } else {
        SpawnItems(lastPosition.z, true);
    }
    SpawnBarLight(finishZ, finalLevel);
    if (finalLevel) {
        const float lineZ = finishLine ? finishLine->transform().position().z : finishZ;
        SpawnAt(audienceFinishTemplate, {0, 0, lineZ}, "finish audience");
    }
}

void LevelGenerator::PlaceParts(bool finalLevel) {
    bool first = true;
    for (const auto& ref : generatedLevelParts) {
        SceneObject* part = ref.get();
        if (!part) continue;
        auto* data = part->GetComponent<LevelPartData>();
        if (!data)
            Log::Warning("LevelGenerator: part '" + part->name +
                         "' has no LevelPartData; laid as a platform");
        const bool stage = data && data->currentLevelPart == LevelPart::Stage;
        // A part's origin lies one part length past the previous end; a first platform goes to
        // -22.2189 + 7.466671 = -14.752229.
        const float z = lastPosition.z + (stage ? stageLength : platformLength);
        part->transform().SetPosition({0, 0, z});

        if (finalLevel)
            SpawnAt(stage ? audienceStageTemplate : audiencePlatformTemplate, {0, 0, z},
                    stage ? "stage audience" : "platform audience");
        SpawnBarLight(z, finalLevel);

        if (finalLevel) {
            if (first)
                SpawnAt(bonusClothingTemplate, {0, 0, z}, "bonus pick-up");
            else
                SpawnGemGroup(z);
        } else if (stage) {
            // lastPosition is still the previous part's end here, so the items start from there;
            // it must not be advanced before they are placed.
            SpawnItems(lastPosition.z, true);
        } else {
            // At a chance of 0.2 a draw of 0.15 gives gems and 0.3 gives items; once the gem limit
            // is reached, items follow whatever the draw.
            const float v = Random::value();
            if (chanceForGemSpawn >= v && currentGemGroupAmount < maxGemGroupAmount) {
                SpawnGemGroup(z);
                ++currentGemGroupAmount;
            } else {
                SpawnItems(lastPosition.z, false);
            }
        }
        first = false;

        if (data && data->endPosition) {
            // Read after the part has been moved, because the marker is a child and its world z
            // moves with the part.
            lastPosition = {0, 0, data->endPosition->transform().position().z};
        } else {
            if (data)
                Log::Warning("LevelGenerator: part '" + part->name +
                             "' has no end position; the next part starts at its origin");
            lastPosition = {0, 0, z};
        }
    }
}

SceneObject* LevelGenerator::SpawnGemGroup(float z) {
    if (gemPatternTemplates.empty()) {
        Log::Warning("LevelGenerator: no gem group templates set; no gems placed");
        return nullptr;
    }
    const Template& t = gemPatternTemplates[static_cast<size_t>(
        Random::Range(0, static_cast<int>(gemPatternTemplates.size())))];
    if (!t) {
        Log::Warning("LevelGenerator: an empty gem group template was picked; no gems placed");
        return nullptr;
    }
    SceneObject* gems = Spawn(t);
    SetZ(*gems, z);
    return gems;
}

void LevelGenerator::SpawnBarLight(float z, bool finalLevel) {
    if (!finalLevel) return;
    SceneObject* o = SpawnAt(barLightTemplate, {0, 0, z}, "bar light");
    BarLight* light = o ? o->GetComponentInChildren<BarLight>(true) : nullptr;
    if (o && !light) Log::Warning("LevelGenerator: bar light '" + o->name + "' has no BarLight");
    if (light) light->SetLight(alternateLight);
    // Flipped even when nothing was spawned, so the alternation follows positions along the
    // runway, not lights found.
    alternateLight = !alternateLight;
    if (firstLight) {
        firstLight = false;
        if (light) light->TurnOffLightBeams();
    }
}

// Passes 1+1, 2+1 and 2+2 (wearables first) on both kinds of level, plus 3+1 on normal ones and
// 1+2 on hard ones. lessSpace leaves just 1+1, which both kinds accept, so the redraw loop in
// SpawnItems has a pair to find whatever the flags.
bool LevelGenerator::CountsAllowed(int wearables, int hazards, bool hardLevel, bool lessSpace) {
    const int sum = wearables + hazards;
    if (sum < 2 || sum > 4 || hazards < 1) return false;
    if (hardLevel ? std::abs(hazards - wearables) > 1 : wearables < hazards) return false;
    return !lessSpace || sum == 2;
}

// Starts from the caller's candidate and draws only while that is on the repeat list, so the first
// pick-up of a level is template 0 without a draw. Once n entries are listed the list is emptied:
// with three templates and {0, 2, 1} listed, a redraw of 2 is accepted and the list becomes {2}.
// That clearing is what lets the loop end. Returns -1 when there are no templates.
int LevelGenerator::PickWearable(int candidate) {
    const int n = static_cast<int>(wearableTemplates.size());
    if (n == 0) return -1;
    while (Contains(repeatCheckWearableParts, candidate)) {
        candidate = Random::Range(0, n);
        if (static_cast<int>(repeatCheckWearableParts.size()) >= n)
            repeatCheckWearableParts.clear();
    }
    repeatCheckWearableParts.push_back(candidate);
    return candidate;
}

int LevelGenerator::PickHazard(int lo) {
    const int n = static_cast<int>(hazardTemplates.size());
    if (n <= lo) return -1;
    int a = Random::Range(lo, n);
    // With lo = 1 and four templates, three are in reach, so the list is emptied at three entries
    // and the number just drawn is accepted; otherwise the loop could not end.
    while (Contains(repeatCheckHazardParts, a)) {
        a = Random::Range(lo, n);
        if (static_cast<int>(repeatCheckHazardParts.size()) >= n - lo)
            repeatCheckHazardParts.clear();
    }
    // After a pattern, 1 and 2 (which stand for patterns) are drawn again, but only when some
    // other template is in reach: with nothing else the draw could never end.
    bool otherThanPattern = false;
    for (int k = lo; k < n && !otherThanPattern; ++k) otherThanPattern = k != 1 && k != 2;
    // This redraw ignores the repeat list, so a hazard may enter it twice; that only empties the
    // list sooner.
    if (lastHazardWasPattern && otherThanPattern)
        while (a == 1 || a == 2) a = Random::Range(lo, n);
    repeatCheckHazardParts.push_back(a);
    return a;
}

std::vector<SceneObject*> LevelGenerator::SpawnItems(float startZ, bool lessSpace) {
    const bool hard = ABTestManager::hardLevel || expertLayout;
    int w = 0, h = 0;
    do {
        w = Random::Range(0, 5);
        h = Random::Range(0, hard ? 6 : 5);
    } while (!CountsAllowed(w, h, hard, lessSpace));

    std::vector<SceneObject*> items;
    int candidate = 0;
    for (int i = 0; i < w; ++i) {
        // The previous choice is passed back in; it is on the repeat list by then, so PickWearable
        // has to draw again.
        candidate = PickWearable(candidate);
        if (candidate < 0) {
            Log::Warning("LevelGenerator: no wearable templates set; no pick-ups placed");
            break;
        }
        const Template& t = wearableTemplates[static_cast<size_t>(candidate)];
        if (t)
            items.push_back(Spawn(t));
        else
            Log::Warning("LevelGenerator: wearable template " + std::to_string(candidate) +
                         " is empty");
    }

    // Without rivals the draw starts at 1, which keeps template 0 out.
    const int lo = spawnRivals ? 0 : 1;
    for (int i = 0; i < h; ++i) {
        const int a = PickHazard(lo);
        if (a < 0) {
            Log::Warning("LevelGenerator: no hazard template in reach (" +
                         std::to_string(hazardTemplates.size()) + " set, rivals " +
                         (spawnRivals ? "on" : "off") + "); no hazards placed");
            break;
        }
        const Template* t = &hazardTemplates[static_cast<size_t>(a)];
        if (hard && (a == 1 || a == 2)) {
            if (hazardPatternTemplates.empty()) {
                Log::Warning("LevelGenerator: no hazard patterns set; the plain hazard stands in");
                // Cleared because no pattern was placed, so the next draw may give 1 or 2 again.
                lastHazardWasPattern = false;
            } else {
                t = &hazardPatternTemplates[static_cast<size_t>(
                    Random::Range(0, static_cast<int>(hazardPatternTemplates.size())))];
                lastHazardWasPattern = true;
            }
        } else if (hard) {
            lastHazardWasPattern = false;
        }
        if (*t)
            items.push_back(Spawn(*t));
        else
            Log::Warning("LevelGenerator: hazard template '" + t->name + "' is empty");
    }

    Shuffle(items);
    // From a startZ of 10, items stand at 10.5, 14, 17.5 and 21; CountsAllowed permits four at
    // most.
    float z = startZ + 0.5f;
    for (SceneObject* item : items) {
        float x = Random::Range(-3.f, 3.f);
        // Matched by object name, as is RivalHazard below, so renaming those templates changes how
        // they are placed. The x draw above is used up either way.
        if (hard && StartsWith(item->name, "HazardPattern")) x = 0;  // patterns span the runway
        item->transform().SetPosition({x, item->transform().position().y, z});
        z += 3.5f;
    }

    // The run's first rival must not stand right in front of the start.
    if (skipFirstRivalHazard) {
        // Items stand in rising z, so the first match is the nearest rival of this group.
        auto rival = std::find_if(items.begin(), items.end(), [](SceneObject* o) {
            return StartsWith(o->name, "RivalHazard");
        });
        GameManager* game = GameManager::Existing();
        PlayerController* player = game ? game->player.get() : nullptr;
        if (rival != items.end() && player &&
            std::fabs((*rival)->transform().position().z - player->transform().position().z) <=
                50.f) {
            // Cleared only when a rival is hidden; with no player, or a rival more than 50 away,
            // later groups are still checked. The hidden object keeps its slot and stays in the
            // returned list.
            skipFirstRivalHazard = false;
            (*rival)->SetActive(false);
        }
    }
    return items;
}
