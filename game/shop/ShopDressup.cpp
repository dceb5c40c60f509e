/*
 * Keeps the preview model in line with GameData by comparing, slot by slot, the saved piece with
 * the one shown. Follow returns at once while they agree; otherwise it hides the old object and
 * then shows the new one.
 */
#include "game/shop/ShopDressup.h"

#include <algorithm>

#include "game/state/GameData.h"
#include "platform/core/Log.h"

void ShopDressup::CheckApparel() {
    Follow(GameData::hair, hairCurrent, hairList, "hairList");
    Follow(GameData::makeup, makeupCurrent, makeupList, "makeupList");
    Follow(GameData::top, topCurrent, topList, "topList");
    Follow(GameData::skirt, skirtCurrent, skirtList, "skirtList");
    Follow(GameData::heel, heelCurrent, heelList, "heelList");
}

void ShopDressup::Follow(int saved, int& current, std::vector<Ref<SceneObject>>& list,
                         const char* name) {
    if (saved == current) return;
    // Gives null for -1 and for indexes past the end, so "no piece" needs no case of its own.
    const auto at = [&list](int i) -> SceneObject* {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                           : nullptr;
    };
    if (SceneObject* old = at(current)) old->SetActive(false);
    // A damaged save can name a piece the preview has no object for: the slot shows nothing,
    // as with no piece, and the line is written once per piece.
    if (saved < -1 || saved >= static_cast<int>(list.size())) {
        const std::string key = std::string(name) + std::to_string(saved);
        if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
            warned_.push_back(key);
            Log::Warning("ShopDressup on '" + gameObject().name + "': no object " +
                         std::to_string(saved) + " in " + name + " (" +
                         std::to_string(list.size()) + " pieces); the slot shows nothing");
        }
        // Stays at -1 instead of taking the bad number. With saved 12 and 10 pieces the two keep
        // differing, so later checks come here again, and warned_ is what stops the log from
        // repeating.
        current = -1;
        return;
    }
    current = saved;
    if (SceneObject* now = at(saved)) now->SetActive(true);
}
