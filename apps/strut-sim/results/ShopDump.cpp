/*
 * Gathers the state of two separate shops, the sections on the home screen and the tabbed shop,
 * with the advertisement state and tutorial stage that stand beside them. ShopDump finds both
 * controllers through the UIManager singleton, decides which shops are really set up, and hands
 * each to its own helper. Both helpers walk the five slots by index through parallel arrays, so
 * the order hair, makeup, top, skirt, heel must match in every one of them.
 */
#include "apps/strut-sim/results/ShopDump.h"

#include <string>
#include <vector>

#include "game/flow/UIManager.h"
#include "game/runway/TutorialManager.h"
#include "game/shop/HomeController.h"
#include "game/shop/HomeManager.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopDressup.h"
#include "game/shop/ShopIcon.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopUnlocks.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace {
bool Shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

const char* StageName(TutorialManager::Type t) {
    switch (t) {
        case TutorialManager::Type::None:
            return "None";
        case TutorialManager::Type::OpenShop:
            return "OpenShop";
        case TutorialManager::Type::Buy:
            return "Buy";
        case TutorialManager::Type::CloseShop:
            return "CloseShop";
        case TutorialManager::Type::Play:
            return "Play";
    }
    // Reached only by a value outside the listed stages. The switch has no default, which lets a
    // compiler warn when a new stage is added without a name.
    return "?";
}

// What the player sees on an entry: "selected", "unlocked", "buy", "ad", "noad" or "locked".
std::string EntryState(const ShopItem& e) {
    // The order decides the answer. An unlocked entry is settled before its labels are looked at;
    // a locked one takes the first label shown, so with both the buy and ad labels up it is "buy".
    // A locked entry showing none of them is "locked".
    if (!e.isLocked)
        return e.selected && e.selected->gameObject().activeInHierarchy() ? "selected" : "unlocked";
    if (Shown(e.buyLabel)) return "buy";
    if (Shown(e.adLabel)) return "ad";
    if (Shown(e.noAdLabel)) return "noad";
    return "locked";
}

Json Home(HomeController& home) {
    Json h = Json::MakeObject();
    h.Set("startButton", Shown(home.startButton));
    h.Set("startPrompt", Shown(home.startButtonVisual));
    h.Set("shopOpen", Shown(home.shopBar));
    // Index s means the same slot in all five arrays, and these keys also name the slots in the
    // dump. A new slot needs a row in each array and a higher loop bound.
    const char* keys[] = {"hair", "makeup", "top", "skirt", "heel"};
    const Ref<SceneObject>* lists[] = {&home.hairShop, &home.makeupShop, &home.topShop,
                                       &home.skirtShop, &home.heelShop};
    const Ref<SceneObject>* badges[] = {&home.hairBadge, &home.makeupBadge, &home.topBadge,
                                        &home.skirtBadge, &home.heelBadge};
    const Ref<Button>* buttons[] = {&home.hairButton, &home.makeupButton, &home.topButton,
                                    &home.skirtButton, &home.heelButton};
    const Ref<ShopUnlocks>* sections[] = {&home.hairUnlocks, &home.makeupUnlocks, &home.topUnlocks,
                                          &home.skirtUnlocks, &home.heelUnlocks};
    Json open(nullptr);
    Json badgeShown = Json::MakeObject();
    Json enabled = Json::MakeObject();
    Json entries = Json::MakeObject();
    for (int s = 0; s < 5; ++s) {
        // The first shown list wins: were makeup and skirt both shown, the answer would be
        // "makeup". It stays null when none is shown.
        if (Shown(*lists[s]) && open.isNull()) open = Json(std::string(keys[s]));
        badgeShown.Set(keys[s], Shown(*badges[s]));
        // This is the button's own flag, not whether it is visible; a missing button reads as
        // false.
        enabled.Set(keys[s], *buttons[s] && (*buttons[s])->interactable);
        Json list = Json::MakeArray();
        if (*sections[s])
            for (const Ref<ShopItem>& e : (*sections[s])->itemList) {
                // Skipped entries leave no placeholder, so a position in the dumped list can
                // differ from the index in itemList; match entries by name.
                if (!e) continue;
                Json entry = Json::MakeObject();
                entry.Set("name", e->gameObject().name);
                entry.Set("state", EntryState(*e));
                entry.Set("price", static_cast<double>(e->Price()));
                entry.Set("canBuy", e->canBuy);
                entry.Set("canRV", e->canRV);
                list.Push(std::move(entry));
            }
        // Set even when the section is missing, so a script finds all five keys and reads an empty
        // array for a slot with no entries.
        entries.Set(keys[s], std::move(list));
    }
    h.Set("openSection", std::move(open));
    h.Set("badges", std::move(badgeShown));
    h.Set("sectionButtons", std::move(enabled));
    h.Set("backButton", home.backButton && home.backButton->interactable);
    h.Set("doingTutorial", home.doingTutorial);
    h.Set("entries", std::move(entries));
    // Without a manager the "cameraY" key is left out altogether; with a manager but no camera it
    // is present and null.
    if (HomeManager* manager = HomeManager::Instance.get())
        h.Set("cameraY", manager->cam
                             ? Json(static_cast<double>(manager->cam->transform().position().y))
                             : Json(nullptr));
    return h;
}

Json Tabbed(ShopController& shop) {
    Json t = Json::MakeObject();
    t.Set("shown", shop.gameObject().activeInHierarchy());
    const char* keys[] = {"hair", "makeup", "top", "skirt", "heel"};
    const Ref<SceneObject>* pages[] = {&shop.hairTab, &shop.makeupTab, &shop.topTab, &shop.skirtTab,
                                       &shop.heelTab};
    Json open(nullptr);
    // Looks at each page's own switch, not its parents, so the open tab is known even while the
    // whole shop is hidden. Unlike the home sections, the last active page wins if several are on.
    for (int s = 0; s < 5; ++s)
        if (*pages[s] && (*pages[s])->activeSelf()) open = Json(std::string(keys[s]));
    t.Set("openTab", std::move(open));
    // The preview doll: per slot, the pieces it shows (one, or none for a slot worn bare).
    Json doll(nullptr);
    // The search includes inactive children, so the doll is found in a hidden shop too; "doll" is
    // null only when there is none.
    if (ShopDressup* d = shop.gameObject().GetComponentInChildren<ShopDressup>(true)) {
        doll = Json::MakeObject();
        const std::vector<Ref<SceneObject>>* lists[] = {&d->hairList, &d->makeupList, &d->topList,
                                                        &d->skirtList, &d->heelList};
        for (int s = 0; s < 5; ++s) {
            Json shown = Json::MakeArray();
            // Pushes indices into the slot's list, not names: with only the third piece on, hair
            // reads [2].
            for (size_t i = 0; i < lists[s]->size(); ++i)
                if ((*lists[s])[i] && (*lists[s])[i]->activeSelf()) shown.Push(static_cast<int>(i));
            doll.Set(keys[s], std::move(shown));
        }
    }
    t.Set("doll", std::move(doll));
    return t;
}
}  // namespace

Json ShopDump(Engine* engine) {
    if (!engine) return nullptr;
    UIManager* ui = UIManager::Instance.get();
    HomeController* home = ui ? ui->homeMenu.get() : nullptr;
    ShopController* tabbed = ui ? ui->shopMenu.get() : nullptr;
    // A controller alone does not count as a shop. Its shop bar or hair tab must be set as well,
    // so a controller without these parts is dumped as null.
    const bool homeShop = home && home->shopBar;
    const bool tabbedShop = tabbed && tabbed->hairTab;
    if (!homeShop && !tabbedShop) return nullptr;
    Json d = Json::MakeObject();
    d.Set("home", homeShop ? Home(*home) : Json(nullptr));
    d.Set("tabbed", tabbedShop ? Tabbed(*tabbed) : Json(nullptr));
    d.Set("isShowingAd", ShopItem::isShowingAd);
    d.Set("rvTimer", static_cast<double>(ShopItem::rvTimer));
    d.Set("canShowAd", ShopItem::canShowAd());
    const auto tutorials = engine->FindObjectsOfType<TutorialManager>();
    // With several tutorial managers only the first one found is reported.
    d.Set("tutorialStage", tutorials.empty()
                               ? Json(nullptr)
                               : Json(std::string(StageName(tutorials.front()->currentStage))));
    return d;
}
