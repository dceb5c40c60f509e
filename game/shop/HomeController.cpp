/*
 * Runs the home panel: the tap handlers open a section, close the shop or start a level, while
 * Update keeps the section selection and the badges in step. openIcon and openShop remember the
 * pair of objects opened last; Start points them at hair, so the first OpenShop already has a pair
 * to hide. Whether the shop is open is read from shopBar's state in the hierarchy, not from a
 * stored flag. Camera moves go through HomeManager and are skipped when it has no instance.
 */
#include "game/shop/HomeController.h"

#include "game/flow/GameManager.h"
#include "game/flow/SoundSwitch.h"
#include "game/shop/HomeManager.h"
#include "platform/ui/EventSystem.h"
#include "services/Services.h"

namespace {
bool Shown(const Ref<SceneObject>& obj) {
    return obj && obj->activeInHierarchy();
}
bool Buyable(const Ref<ShopUnlocks>& unlocks) {
    return unlocks && unlocks->CheckUnlockables();
}
}  // namespace

// Out of line so the class has one home for its virtual table.
HomeController::~HomeController() = default;

void HomeController::Start() {
    openIcon = hairSectionIcon;
    openShop = hairShop;
    ShowSound();
}

void HomeController::ShowSound() {
    if (Text* t = soundText.get()) t->text = SoundSwitch::IsOn() ? "SOUND ON" : "SOUND OFF";
}

void HomeController::ToggleSound() {
    Services::haptics().Pop();
    SoundSwitch::Toggle();
    ShowSound();
}

void HomeController::Update() {
    keepSelection();
    BadgeLogic();
}

void HomeController::OpenShop(const std::string& section) {
    Services::haptics().Pop();
    SetShown(startButtonVisual, false);
    SetShown(shopBar, true);
    // The previous pair is hidden before the new one is shown. Reopening the same section would
    // otherwise show its list and then hide it again.
    SetShown(openIcon, false);
    SetShown(openShop, false);
    HomeManager* home = HomeManager::Instance.get();
    // Hair with the raised camera is the default: a section name that matches none of the tests
    // below, "hair" included, opens it.
    Ref<SceneObject> icon = hairSectionIcon, list = hairShop;
    enum { Up, Down, Back } move = Up;
    if (section == "makeup") {
        icon = makeupSectionIcon;
        list = makeupShop;
    } else if (section == "top") {
        icon = topSectionIcon;
        list = topShop;
        move = Back;
    } else if (section == "skirt") {
        icon = skirtSectionIcon;
        list = skirtShop;
        move = Down;
    } else if (section == "heel") {
        icon = heelSectionIcon;
        list = heelShop;
        move = Down;
    }
    if (home) {
        if (move == Up)
            home->MoveUp();
        else if (move == Down)
            home->MoveDown();
        else
            home->MoveBack();
    }
    openIcon = icon;
    openShop = list;
    SetShown(openIcon, true);
    SetShown(openShop, true);
}

// Leaves openIcon and openShop as they are; the next OpenShop hides that pair.
void HomeController::CloseShop() {
    Services::haptics().Pop();
    SetShown(shopBar, false);
    SetShown(startButtonVisual, true);
    if (HomeManager* home = HomeManager::Instance.get()) home->MoveBack();
}

// While the shop is open the tap just closes it, so starting the level takes a second tap.
void HomeController::TapToStart() {
    if (shopOpen()) {
        CloseShop();
        return;
    }
    Services::haptics().Pop();
    // HomeManager::Awake lowers this flag when it has a camera, so it is raised here before the
    // level is asked for.
    GameManager::autoStartGame = true;
    if (GameManager* game = GameManager::Instance()) game->NextLevel();
}

void HomeController::VisibleStartButton(bool visible) {
    SetShown(startButton, visible);
}

void HomeController::ActivateShopButton(const std::string& button, bool status) {
    Ref<Button>* target = nullptr;
    if (button == "hair")
        target = &hairButton;
    else if (button == "makeup")
        target = &makeupButton;
    else if (button == "top")
        target = &topButton;
    else if (button == "skirt")
        target = &skirtButton;
    else if (button == "heel")
        target = &heelButton;
    // An unknown name leaves target null, and the call then changes nothing.
    if (target && *target) (*target)->interactable = status;
}

// While the shop is open and the cheats are closed, the selection is put back on the button of the
// first visible list, so a click elsewhere cannot drop it. Otherwise the selection is cleared, but
// only from a section button, which leaves other controls theirs.
void HomeController::keepSelection() {
    EventSystem* events = EventSystem::current();
    if (!events) return;
    GameManager* game = GameManager::Instance();
    const bool cheatsOpen = game && game->cheatsOpened;
    if (shopOpen() && !cheatsOpen) {
        const std::pair<const Ref<SceneObject>&, const Ref<Button>&> sections[] = {
            {hairShop, hairButton},
            {makeupShop, makeupButton},
            {topShop, topButton},
            {skirtShop, skirtButton},
            {heelShop, heelButton}};
        for (const auto& [list, button] : sections) {
            if (!Shown(list)) continue;
            if (button) events->SetSelectedGameObject(&button->gameObject());
            return;
        }
        return;
    }
    SceneObject* now = events->currentSelectedGameObject();
    if (!now) return;
    for (const Ref<Button>* b : {&hairButton, &makeupButton, &topButton, &skirtButton, &heelButton})
        if (*b && &(*b)->gameObject() == now) {
            events->SetSelectedGameObject(nullptr);
            return;
        }
}

void HomeController::BadgeLogic() {
    // Starting from 0, the calls that read 0 to 30 return early and the one that reads 31 does the
    // work and resets the count, so the badges are refreshed on every 32nd call.
    const int32_t c = checkUnlocks;
    checkUnlocks = c + 1;
    if (c <= 30) return;
    SetShown(hairBadge, Buyable(hairUnlocks));
    if (doingTutorial) {
        for (const Ref<SceneObject>* b : {&makeupBadge, &topBadge, &skirtBadge, &heelBadge})
            SetShown(*b, false);
    } else {
        SetShown(makeupBadge, Buyable(makeupUnlocks));
        SetShown(topBadge, Buyable(topUnlocks));
        SetShown(skirtBadge, Buyable(skirtUnlocks));
        SetShown(heelBadge, Buyable(heelUnlocks));
    }
    checkUnlocks = 0;
}
