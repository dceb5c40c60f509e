#pragma once
// The designers' test levels, content/levels.json: each the level scene with a few of the
// generator's sizes and rules changed after the level has been sized from the saved level
// number, loaded by name from the developer menu. A refused file leaves none.
#include <string>
#include <vector>

#include "platform/core/JsonReader.h"

namespace LevelTemplates {
struct TestLevel {
    std::string name;
    // Below zero: what the sizing chose.
    int platformAmount = -1;
    int stageAmount = -1;
    // A hard level's item rules and hazard patterns, with rivals from the first level on.
    bool expertLayout = false;
    // Every platform gets a gem group instead of items.
    bool gemsOnEveryPlatform = false;
};
struct Levels {
    std::vector<TestLevel> testLevels;
};
// The file as read, once per process.
const Levels& Loaded();
// Reads a levels file's root; the faults go to the root's document.
void Read(JsonValue root, Levels& out);
}  // namespace LevelTemplates
