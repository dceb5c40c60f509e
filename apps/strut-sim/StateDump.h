#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Engine;
enum class SpecialEvent;
class SceneObject;

// The game's state as one JSON line: the scene, the clocks, the saved state, the stored
// settings, the managers' flags, the shown panels, what the analytics, the log and the ad
// manager saw since the previous dump, then the HUD's bars and the captions on the screen, and
// every shown UI element's rectangle on the screen. Parts of the game not built yet read null.
// The data folder's path is written as "$DATA", so runs in different folders print the same
// lines.
class StateDump {
  public:
    // The log goes on from before the session (an earlier session in the same process, say):
    // the dumps report only the lines written since the session began.
    explicit StateDump(std::string dataDir);

    // A launch starts the game's own journals afresh (the log goes on).
    void OnLaunch();
    std::string Dump(Engine* engine);
    // The paths of every shown object, as one JSON array.
    std::string Tree(Engine& engine);

    static std::vector<SceneObject*> ShownObjects(Engine& engine);
    static std::string PathOf(const SceneObject& obj);
    // The event's name as the dumps and the bot's reports write it.
    static const char* EventName(SpecialEvent e);

  private:
    std::string Scrub(std::string text) const;

    std::string dataDir_;
    std::uint64_t logSeen_ = 0;
    std::uint64_t analyticsSeen_ = 0;
    std::uint64_t adsSeen_ = 0;
};
