/*
 * Decides once which of two model sets is visible and hides the other.
 */
#include "game/flow/HazardPatternContents.h"

#include "game/state/ABTestManager.h"
#include "platform/core/Random.h"

namespace {
void ShowAll(const std::vector<Ref<SceneObject>>& models, bool shown) {
    for (const auto& m : models) SetShown(m, shown);
}
}  // namespace

void HazardPatternContents::Start() {
    bool steaks = true;
    // Draws 0 or 1; with simpler items on, no random number is used up.
    if (!ABTestManager::simplerItems) steaks = Random::Range(0, 2) == 0;
    ShowAll(steakModels, steaks);
    ShowAll(videoGameModels, !steaks);
}
