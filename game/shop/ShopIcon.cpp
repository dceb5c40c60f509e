/*
 * Recolours the entry's background image as the choice changes; an entry without one is skipped.
 */
#include "game/shop/ShopIcon.h"

namespace {
constexpr Color kBackground{0.7f, 0.32f, 0.51f, 1};
constexpr Color kSelectedBackground{1, 0.49f, 0.71f, 1};
}  // namespace

void ShopIcon::Background(bool chosen) {
    if (iconImage) iconImage->color = chosen ? kSelectedBackground : kBackground;
}
