#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "state/Item.h"

class Int32List;

// One entry of the home shop: a button for one piece of one slot. A tap wears an unlocked piece,
// buys a locked one with gems, or unlocks it through a rewarded advertisement.
class ShopItem : public Component {
  public:
    enum class IconType { Hair = 0, Makeup = 1, Top = 2, Skirt = 3, Heel = 4 };

    IconType type = IconType::Hair;
    int32_t item = 0;
    Ref<Image> selected;
    Ref<Image> itemImage;
    Ref<SceneObject> lockedLabel;
    Ref<SceneObject> buyLabel;
    Ref<SceneObject> adLabel;
    Ref<SceneObject> noAdLabel;
    bool canBuy = false;
    bool canRV = false;
    bool tutorial = false;
    bool isSelected = false;
    bool isLocked = false;
    int32_t gemPrice = 1000;

    // Shared by every entry: an advertisement is pending (or the tutorial keeps them off), the
    // clock reading of the last advertisement unlock, and the entry showing the marker. They last
    // the process; the marker's entry is forgotten when it goes.
    static inline bool isShowingAd = false;
    static inline int32_t rvTimer = 0;
    static inline int32_t rvCooldown = 10;
    static inline Ref<ShopItem> currentlySelected;
    static constexpr int32_t kTutorialPrice = 200;
    static void ResetProcessState();
    // Whole seconds from 1970-01-01 00:00:00 to the device's local date and time.
    static int32_t SecondsSinceEpoch();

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
    // What this entry costs now: the tutorial's entry 200, any other its gemPrice.
    int32_t Price() const;

  private:
    Item slot() const { return static_cast<Item>(type); }
    void AdUnlock();
    void Selection();
};
