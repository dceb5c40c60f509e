/*
 * Each frame, turns the controller's current offer into an icon and a colour and puts them on the
 * win screen's images, skipping those that are not set.
 */
#include "content/results/UnlockPicture.h"

#include <optional>
#include <string>

#include "content/Palette.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/results/WinBonusController.h"
#include "game/state/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void UnlockPicture::LateUpdate() {
    WinBonusController* w = win.get();
    if (!w || (w->unlockStage && w->unlockStage->activeSelf())) return;
    std::string icon;
    Color colour = Palette::kPink;  // the shapes' fill when there is no picture
    const auto& list = WinBonusController::apparelUnlock;
    if (list && w->currentUnlock >= 0 && w->currentUnlock < static_cast<int32_t>(list->size())) {
        const auto& offer = (*list)[static_cast<size_t>(w->currentUnlock)];
        const std::optional<Item> slot = ItemForSlotKey(offer.key);
        // The range is checked here because IconSprite would quietly fall back to piece 0, while
        // the material list is indexed directly. With 4 pieces, item 4 fails the test and the pink
        // stays.
        if (slot && offer.item >= 0 && offer.item < ApparelCatalogue::PieceCount(*slot)) {
            icon = ApparelCatalogue::IconSprite(*slot, offer.item);
            colour = ApparelCatalogue::Data(*slot).material[static_cast<size_t>(offer.item)].color;
        }
    }
    for (Image* image : {w->progressFill.get(), w->progressBack.get(), w->unlockItem.get()})
        if (image) image->overrideSprite = icon;
    // The shadow, progressBack, gets the icon but keeps its own colour.
    if (Image* fill = w->progressFill.get()) fill->color = colour;
    if (Image* piece = w->unlockItem.get()) piece->color = colour;
}
