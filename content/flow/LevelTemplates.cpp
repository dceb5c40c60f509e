#include "content/flow/LevelTemplates.h"

#include <set>

#include "content/ContentFiles.h"

namespace LevelTemplates {
namespace {
// A runway of more parts than this is a typing accident (a long level has 18 platforms), and
// would take the generator's time and memory with it.
constexpr int kMaxParts = 100;
// The scenes the engine registers after the game's own, by name.
constexpr size_t kMaxTestLevels = 64;

int Amount(const JsonValue& value) {
    const int amount = value.Int(-1);
    if (amount < -1 || amount > kMaxParts) {
        value.Error("an amount is from 0 to " + std::to_string(kMaxParts) +
                    ", or -1 for the level's own");
        return -1;
    }
    return amount;
}
}  // namespace

void Read(JsonValue root, Levels& out) {
    const JsonValue list = root.Get("testLevels");
    const std::vector<JsonValue> items = list.Items();
    if (items.size() > kMaxTestLevels)
        list.Error("more than " + std::to_string(kMaxTestLevels) + " test levels");
    std::set<std::string> names;
    for (const JsonValue& v : items) {
        TestLevel level;
        const JsonValue name = v.Get("name");
        level.name = name.String();
        if (name.Kind() == JsonKind::String && level.name.empty()) name.Error("must not be empty");
        for (const char* own : {"Boot", "Home", "Level", "Level1", "Level2"})
            if (level.name == own) name.Error("the name of one of the game's own scenes");
        if (!level.name.empty() && !names.insert(level.name).second)
            name.Error("another test level has this name");
        level.platformAmount = Amount(v.Get("platformAmount"));
        level.stageAmount = Amount(v.Get("stageAmount"));
        level.expertLayout = v.Get("expertLayout").Bool();
        level.gemsOnEveryPlatform = v.Get("gemsOnEveryPlatform").Bool();
        out.testLevels.push_back(std::move(level));
    }
    // The developer menu and the level manager load these by name.
    if (list.Kind() == JsonKind::Array)
        for (const char* needed :
             {"LevelTest", "LongLevel", "QuickJudges", "ExpertLevel", "ExpertLevelGems"})
            if (!names.count(needed))
                list.Error("no test level \"" + std::string(needed) +
                           "\" (the developer menu loads it by name)");
}

const Levels& Loaded() {
    static ContentFiles::ContentFile<Levels> file("levels.json", "its test levels", &Read);
    return file.Get();
}
}  // namespace LevelTemplates
