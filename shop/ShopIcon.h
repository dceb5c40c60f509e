#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "state/Item.h"

// One entry of the level scenes' tabbed shop: the home shop's entry with a background of its
// own, a fixed price, an advertisement unlock that is granted at once, and its own shared state.
class ShopIcon : public Component {
  public:
    enum class IconType { Hair = 0, Makeup = 1, Top = 2, Skirt = 3, Heel = 4 };

    IconType type = IconType::Hair;
    int32_t item = 0;
    Ref<Image> selected;
    Ref<Image> iconImage;
    Ref<Image> itemImage;
    Ref<SceneObject> lockedLabel;
    Ref<SceneObject> buyLabel;
    Ref<SceneObject> adLabel;
    bool canBuy = false;
    bool canRV = false;
    bool isSelected = false;
    bool isLocked = false;

    static inline bool isShowingAd = false;
    static inline int32_t rvTimer = 0;
    static inline int32_t rvCooldown = 8;
    static inline Ref<ShopIcon> currentlySelected;
    static constexpr int32_t kPrice = 1000;
    static void ResetProcessState();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void SelectWeapon();
    bool CheckLocked() const;
    bool CheckSelected() const;
    bool CheckUnlockable() const;
    void UnlockApparel();
    void SelectApparel();
    void Deselect();
    static bool canShowAd();
    static void ResetAdTimer();

  private:
    Item slot() const { return static_cast<Item>(type); }
    void Selection(bool save);
};
