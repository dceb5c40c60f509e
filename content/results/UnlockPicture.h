#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class WinBonusController;

// Shows the piece on offer as its model's picture, in the piece's colour: the win screen's
// controller names it by the catalogue's sprite, and this puts the piece's icon over that on the
// progress fill, its shadow and the unlock stage's picture. It follows the offer while the unlock
// stage is hidden; once that shows, the picture stays the claimed piece's while the stage plays
// out (a claim drops the piece from the list, and the next one would show in its place).
class UnlockPicture : public Component {
  public:
    Ref<WinBonusController> win;

    void LateUpdate() override;
};
