// STAND-IN, to be deleted when the real apparel catalogue (content/ApparelCatalogue.cpp) lands:
// a small catalogue so that the level scene's win screen has pieces to offer.
#include "content/ApparelCatalogue.h"
#include "platform/core/SceneObject.h"
#include "runway/ApparelManager.h"

void AddApparelManager(SceneObject& parent) {
    SceneObject* obj = SceneObject::Create("ApparelManager", &parent.transform());
    auto* manager = obj->AddComponent<ApparelManager>();
    manager->hairData.ui = {"disc", "disc", "circle", "disc"};
    manager->makeupData.ui = {"circle", "circle", "disc"};
    manager->topData.ui = {"rounded", "rounded", "roundedLarge", "panel"};
    manager->skirtData.ui = {"roundedLarge", "roundedLarge", "rounded", "pill"};
    manager->heelData.ui = {"pill", "pill", "roundedSmall"};
}
