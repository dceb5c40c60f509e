#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Lays out a level's runway on its first frame: platform and stage parts end to end along z,
// each filled with a random mix of pick-ups and hazards (or a gem group) under fixed count rules,
// then the finish line. The random source is seeded from the level, so a level always looks the
// same. Bonus (final) levels get gems instead of items, an audience and hanging bar lights.
class LevelGenerator : public Component {
  public:
    bool useLevelGenerator = false;
    int32_t platformAmount = 0;
    int32_t stageAmount = 0;
    // Hazard template 0 (the rival's) may be chosen.
    bool spawnRivals = true;
    int32_t maxGemGroupAmount = 3;
    float chanceForGemSpawn = 0.2f;
    // Stages at even intervals instead of shuffled in.
    bool generateUniform = false;
    // Lays the items out as a hard level whatever the experiment flag says (the expert test
    // scenes); the flag alone decides otherwise.
    bool expertLayout = false;

    Template platformTemplate, stageTemplate;
    std::vector<Template> wearableTemplates;
    // Index 0 is the rival's hazard; in hard levels indices 1 and 2 stand for a hazard pattern.
    std::vector<Template> hazardTemplates;
    std::vector<Template> hazardPatternTemplates;
    // Index 0 is also the finish gem group of final levels.
    std::vector<Template> gemPatternTemplates;
    Template barLightTemplate;
    Template bonusClothingTemplate;
    Template audiencePlatformTemplate, audienceStageTemplate, audienceFinishTemplate;
    // The scene's finish line (its transform is moved to the end of the runway).
    Ref<SceneObject> finishLine;

    float stageLength = 20.19609f;
    float platformLength = 7.466671f;
    float finishLength = 17.9661f;
    int32_t generationSeed = 200;

    // Working state.
    int32_t currentGemGroupAmount = 0;
    Vector3 lastPosition{0, 0, -22.2189f};
    std::vector<Ref<SceneObject>> generatedLevelParts;
    // Everything the build spawned (parts, pick-ups, hazards, gems, lights, audience), in
    // spawning order, for tools and tests to read the layout back.
    std::vector<Ref<SceneObject>> spawnedObjects;
    std::vector<int32_t> repeatCheckWearableParts;
    std::vector<int32_t> repeatCheckHazardParts;
    bool alternateLight = false;
    bool firstLight = true;
    bool skipFirstRivalHazard = true;
    bool lastHazardWasPattern = false;

    void Start() override;

    // Seeds the random source from the level and lays out the whole runway.
    void GenerateLevel();
    // One group of pick-ups and hazards from startZ on; with lessSpace exactly one of each.
    // Returns the spawned items in their placing order.
    std::vector<SceneObject*> SpawnItems(float startZ, bool lessSpace);
    // Whether a drawn pair of counts (wearables, hazards) may be used.
    static bool CountsAllowed(int wearables, int hazards, bool hardLevel, bool lessSpace);
    // The seed of a level's layout; wraps instead of overflowing for absurd saved levels.
    int32_t SeedFor(int32_t level) const;

  private:
    template <class T>
    static void Shuffle(std::vector<T>& list);
    void PlaceParts(bool finalLevel);
    SceneObject* SpawnGemGroup(float z);
    void SpawnBarLight(float z, bool finalLevel);
    SceneObject* Spawn(const Template& t);
    SceneObject* SpawnAt(const Template& t, Vector3 position, const char* what);
    int PickWearable(int candidate);
    // -1 when no hazard template is in reach.
    int PickHazard(int lo);
};
