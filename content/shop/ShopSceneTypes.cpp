/*
 * Registers the home screen's, shops' and tutorial overlay's components in a ComponentRegistry, so
 * a scene file can name a component, set its members by string key and refer to its methods by
 * name. Each Add returns a builder, and the Field and Method calls chained on it tie a string to a
 * member pointer or to a small lambda. The two entry types go through one template that binds what
 * they share and hands the builder back for the rest. Nothing is created here: the function only
 * describes types, so it has to run before a scene file that uses them is read.
 */
#include "content/shop/ShopSceneTypes.h"

#include <string>
#include <vector>

#include "game/flow/UIManager.h"
#include "game/runway/TutorialManager.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopDressup.h"
#include "game/shop/ShopIcon.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopUnlocks.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
// Both entry types use this one list for "type", so it has to suit the IconType of either. The
// order starts with hair and ends with heel, which is not the tab numbering used further down,
// where heel is 0 and hair is 4. A position in this list must therefore not be passed to
// SwitchToTab.
const std::vector<std::string> kIconTypes{"Hair", "Makeup", "Top", "Skirt", "Heel"};

// The fields both kinds of entry share; each kind's own follow on the builder.
template <class Entry>
ComponentRegistry::Builder<Entry> AddEntry(ComponentRegistry& r, const char* name) {
    using Type = typename Entry::IconType;
    // Type is looked up in Entry itself, so an entry type without a nested IconType does not
    // compile here.
    auto b = r.Add<Entry>(name);
    // The type of b depends on Entry, so the template keyword is needed for the compiler to read
    // the angle brackets as template arguments. A member bound in this chain must exist in both
    // ShopItem and ShopIcon; one that only a single type has belongs on the builder at that type's
    // own call.
    b.template Field<Type>("type", &Entry::type, kIconTypes)
        .template Field<int32_t>("item", &Entry::item)
        .template Field<Ref<Image>>("selected", &Entry::selected)
        .template Field<Ref<Image>>("itemImage", &Entry::itemImage)
        .template Field<Ref<SceneObject>>("lockedLabel", &Entry::lockedLabel)
        .template Field<Ref<SceneObject>>("buyLabel", &Entry::buyLabel)
        .template Field<Ref<SceneObject>>("adLabel", &Entry::adLabel)
        .template Field<bool>("canBuy", &Entry::canBuy)
        .template Field<bool>("canRV", &Entry::canRV)
        .Method("SelectWeapon", &Entry::SelectWeapon);
    return b;
}
}  // namespace

// The strings are what scene files refer to, so a C++ member can be renamed by changing its
// pointer alone, while a changed string also needs a change in the files that use it. OpenShop
// takes a section name, which a plain method pointer cannot supply, so each section gets a lambda
// that fixes it: "OpenHairShop" calls OpenShop("hair"), "OpenHeelShop" calls OpenShop("heel").
void RegisterShopSceneTypes(ComponentRegistry& r) {
    // The section buttons open their section by a name of their own each.
    r.Add<HomeController>("HomeController")
        .Field("startButton", &HomeController::startButton)
        .Field("startButtonVisual", &HomeController::startButtonVisual)
        .Field("backButton", &HomeController::backButton)
        .Field("hairButton", &HomeController::hairButton)
        .Field("makeupButton", &HomeController::makeupButton)
        .Field("topButton", &HomeController::topButton)
        .Field("skirtButton", &HomeController::skirtButton)
        .Field("heelButton", &HomeController::heelButton)
        .Field("hairBadge", &HomeController::hairBadge)
        .Field("makeupBadge", &HomeController::makeupBadge)
        .Field("topBadge", &HomeController::topBadge)
        .Field("skirtBadge", &HomeController::skirtBadge)
        .Field("heelBadge", &HomeController::heelBadge)
        .Field("hairUnlocks", &HomeController::hairUnlocks)
        .Field("makeupUnlocks", &HomeController::makeupUnlocks)
        .Field("topUnlocks", &HomeController::topUnlocks)
        .Field("skirtUnlocks", &HomeController::skirtUnlocks)
        .Field("heelUnlocks", &HomeController::heelUnlocks)
        .Field("shopBar", &HomeController::shopBar)
        .Field("hairSectionIcon", &HomeController::hairSectionIcon)
        .Field("makeupSectionIcon", &HomeController::makeupSectionIcon)
        .Field("topSectionIcon", &HomeController::topSectionIcon)
        .Field("skirtSectionIcon", &HomeController::skirtSectionIcon)
        .Field("heelSectionIcon", &HomeController::heelSectionIcon)
        .Field("hairShop", &HomeController::hairShop)
        .Field("makeupShop", &HomeController::makeupShop)
        .Field("topShop", &HomeController::topShop)
        .Field("skirtShop", &HomeController::skirtShop)
        .Field("heelShop", &HomeController::heelShop)
        .Field("firstWig", &HomeController::firstWig)
        .Field("hairScroll", &HomeController::hairScroll)
        .Field("soundButton", &HomeController::soundButton)
        .Field("soundText", &HomeController::soundText)
        .Method("TapToStart", &HomeController::TapToStart)
        .Method("ToggleSound", &HomeController::ToggleSound)
        .Method("CloseShop", &HomeController::CloseShop)
        .Method("OpenHairShop", [](HomeController& h) { h.OpenShop("hair"); })
        .Method("OpenMakeupShop", [](HomeController& h) { h.OpenShop("makeup"); })
        .Method("OpenTopShop", [](HomeController& h) { h.OpenShop("top"); })
        .Method("OpenSkirtShop", [](HomeController& h) { h.OpenShop("skirt"); })
        .Method("OpenHeelShop", [](HomeController& h) { h.OpenShop("heel"); });
    // A section's entries are the catalogue's, listed by the code that makes them.
    r.Add<ShopUnlocks>("ShopUnlocks");
    // Entry appears only in the return type of AddEntry, so it cannot be deduced and has to be
    // written out in the call. The price and the tutorial link are bound for this type alone.
    AddEntry<ShopItem>(r, "ShopItem")
        .Field("noAdLabel", &ShopItem::noAdLabel)
        .Field("tutorial", &ShopItem::tutorial)
        .Field("gemPrice", &ShopItem::gemPrice);
    AddEntry<ShopIcon>(r, "ShopIcon").Field("iconImage", &ShopIcon::iconImage);

    // The tabs by the numbers SwitchToTab takes (0 heel, 1 top, 2 skirt, 3 make-up, 4 hair); the
    // close button closes the shop through the manager, which brings the HUD back.
    r.Add<ShopController>("ShopController")
        .Field("hairTab", &ShopController::hairTab)
        .Field("makeupTab", &ShopController::makeupTab)
        .Field("topTab", &ShopController::topTab)
        .Field("skirtTab", &ShopController::skirtTab)
        .Field("heelTab", &ShopController::heelTab)
        .Field("hairButton", &ShopController::hairButton)
        .Field("makeupButton", &ShopController::makeupButton)
        .Field("topButton", &ShopController::topButton)
        .Field("skirtButton", &ShopController::skirtButton)
        .Field("heelButton", &ShopController::heelButton)
        .Field("hairFrame", &ShopController::hairFrame)
        .Field("makeupFrame", &ShopController::makeupFrame)
        .Field("topFrame", &ShopController::topFrame)
        .Field("skirtFrame", &ShopController::skirtFrame)
        .Field("heelFrame", &ShopController::heelFrame)
        .Field("rvCooldown", &ShopController::rvCooldown)
        .Method("ShowHairTab", [](ShopController& s) { s.SwitchToTab(4); })
        .Method("ShowMakeupTab", [](ShopController& s) { s.SwitchToTab(3); })
        .Method("ShowTopTab", [](ShopController& s) { s.SwitchToTab(1); })
        .Method("ShowSkirtTab", [](ShopController& s) { s.SwitchToTab(2); })
        .Method("ShowHeelTab", [](ShopController& s) { s.SwitchToTab(0); })
        .Method("CloseShop", [](ShopController&) {
            // The lambda ignores the controller it is given, since closing goes through the
            // manager. With no manager present the call has no effect.
            if (UIManager* ui = UIManager::Instance.get()) ui->CloseShop();
        });
    // Registered by name alone, like ShopUnlocks above: no keys are bound for it.
    r.Add<ShopDressup>("ShopDressup");

    // The first-purchase tutorial's overlay.
    r.Add<TutorialManager>("TutorialManager")
        .Field("highlighter", &TutorialManager::highlighter)
        .Field("highlighterCanvasGroup", &TutorialManager::highlighterCanvasGroup)
        .Field("tutorialCanvas", &TutorialManager::tutorialCanvas)
        .Field("hand", &TutorialManager::hand)
        .Field("textMesh", &TutorialManager::textMesh)
        .Field("highlighterSize", &TutorialManager::highlighterSize)
        .Field("tapOffset", &TutorialManager::tapOffset);
}
