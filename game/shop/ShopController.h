#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Button.h"

// The tabbed apparel shop panel of the level scenes: five tab pages of ShopIcon entries, one
// open at a time.
class ShopController : public Component {
  public:
    ~ShopController() override;

    Ref<SceneObject> hairTab, makeupTab, topTab, skirtTab, heelTab;
    Ref<Button> hairButton, makeupButton, topButton, skirtButton, heelButton;
    Ref<SceneObject> hairFrame, makeupFrame, topFrame, skirtFrame, heelFrame;
    // Carried with the panel; nothing reads them.
    bool isShowingAd = false;
    Ref<SceneObject> gun;
    Ref<SceneObject> shine;
    Ref<Camera> dressupCamera;
    Ref<Transform> shineTransform;
    Ref<Camera> mainCam;
    int32_t rvTimer = 0;
    int32_t rvCooldown = 45;
    std::string selectedKey;
    std::string id;

    // Tabs by number: 0 heel, 1 top, 2 skirt, 3 make-up, 4 hair. Any other number hides every
    // page and shows every tab button.
    void SwitchToTab(int tab);
};
