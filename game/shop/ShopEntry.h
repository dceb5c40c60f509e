#pragma once
#include <cstdint>

#include "game/state/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

// What every shop entry does: a button for one piece of one slot that wears an unlocked piece,
// buys a locked one with gems, or unlocks it through an advertisement. The home shop's entry and
// the tabbed shop's entry (Self) differ in a few points that Self gives: its price, its tints, its
// background, how an advertisement unlock comes, and when a choice is saved. Each kind keeps its
// own shared state (the pending advertisement, its clock, the entry showing the marker).
template <class Self>
class ShopEntry : public Component {
  public:
    enum class IconType { Hair = 0, Makeup = 1, Top = 2, Skirt = 3, Heel = 4 };

    IconType type = IconType::Hair;
    int32_t item = 0;
    Ref<Image> selected;
    Ref<Image> itemImage;
    Ref<SceneObject> lockedLabel;
    Ref<SceneObject> buyLabel;
    Ref<SceneObject> adLabel;
    bool canBuy = false;
    bool canRV = false;
    bool isSelected = false;
    bool isLocked = false;

    // They last the process; the marker's entry is forgotten when it goes.
    static inline bool isShowingAd = false;
    static inline int32_t rvTimer = 0;
    static inline int32_t rvCooldown = Self::kRvCooldown;
    static inline Ref<Self> currentlySelected;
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

  protected:
    Item slot() const { return static_cast<Item>(type); }
    // The advertisement unlock once granted: the piece is the player's and worn.
    void AdUnlock();
    // The hooks Self may hide with its own: the entry's background, and the advertisement labels.
    void Background(bool /*chosen*/) {}
    void ShowAdAvailable(bool available);

  private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
    void Selection(bool purchased);
    void HideLockLabels();
    // Moves the marker here from the slot's previous entry (the advertisement unlock leaves
    // isSelected as it was).
    void MarkChosen();
};
