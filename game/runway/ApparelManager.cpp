/*
 * Matches the key exactly and returns a pointer into this component, so the result lasts no longer
 * than it does.
 */
#include "game/runway/ApparelManager.h"

#include "platform/core/SceneObject.h"

const ApparelData* ApparelManager::DataFor(std::string_view slotKey) const {
    if (slotKey == "hair") return &hairData;
    if (slotKey == "makeup") return &makeupData;
    if (slotKey == "top") return &topData;
    if (slotKey == "skirt") return &skirtData;
    if (slotKey == "heel") return &heelData;
    return nullptr;
}
