/*
 * Opens a shop tab by setting all five rows from one comparison with the wanted number, so the tab
 * open before needs no record.
 */
#include "game/shop/ShopController.h"

#include "services/Services.h"

// Out of line so the class has one home for its virtual table.
ShopController::~ShopController() = default;

void ShopController::SwitchToTab(int tab) {
    Services::haptics().Pop();
    struct Page {
        Ref<SceneObject>& page;
        Ref<Button>& button;
        Ref<SceneObject>& frame;
    };
    // A row's index is its tab number, so the order must stay: SwitchToTab(4) shows hairTab and
    // hairFrame and hides hairButton.
    const Page pages[] = {{heelTab, heelButton, heelFrame},
                          {topTab, topButton, topFrame},
                          {skirtTab, skirtButton, skirtFrame},
                          {makeupTab, makeupButton, makeupFrame},
                          {hairTab, hairButton, hairFrame}};
    for (int i = 0; i < 5; ++i) {
        const bool open = i == tab;
        if (pages[i].page) pages[i].page->SetActive(open);
        if (pages[i].frame) pages[i].frame->SetActive(open);
        if (pages[i].button) pages[i].button->gameObject().SetActive(!open);
    }
}
