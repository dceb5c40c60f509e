#pragma once
// The game's colours, each defined once: the screens, the event panels and the menus take them
// from here, so a tone changed here changes everywhere the player sees it. A translucent use
// says its opacity where it is made (`Palette::kPink.WithAlpha(0.45f)`); a tint only one screen
// uses stays beside that screen.
#include <cmath>

#include "platform/core/Math.h"

namespace Palette {
inline constexpr Color kWhite{1, 1, 1, 1};
// Nothing drawn: panels and buttons that only catch taps.
inline constexpr Color kClear{0, 0, 0, 0};
// The game's own pink: buttons, fills, the player's bars and handles.
inline constexpr Color kPink{1, 0.36f, 0.62f, 1};
// The deeper pink of banners and of captions on light cards.
inline constexpr Color kHotPink{0.92f, 0.22f, 0.52f, 1};
// Coins, goals and the verdicts that praise.
inline constexpr Color kGold{1, 0.8f, 0.25f, 1};
// The gem icon beside prices and the balance.
inline constexpr Color kGem{0.35f, 0.9f, 1, 1};
// Offers paid by an advertisement, and the window a tap wins in.
inline constexpr Color kGreen{0.3f, 0.82f, 0.45f, 1};
// The dark ink of labels and locks.
inline constexpr Color kInk{0.16f, 0.06f, 0.22f, 1};
// The ink behind meters, counters and captions that must read over the stage.
inline constexpr Color kBackdrop = kInk.WithAlpha(0.85f);
// The dials' faces and the shops' cards, a shade warmer than the ink.
inline constexpr Color kPlum{0.2f, 0.07f, 0.27f, 1};
// The shops' cards, the scene faintly through them.
inline constexpr Color kShopCard = kPlum.WithAlpha(0.94f);
// The night that dims the stage behind a screen or a card.
inline constexpr Color kNight{0.1f, 0.02f, 0.16f, 1};
// Light cards and text fields.
inline constexpr Color kCard{1, 0.97f, 0.99f, 1};
// Whatever is out of reach for now: a wait, a placeholder, the bar still to fill.
inline constexpr Color kGrey{0.55f, 0.52f, 0.6f, 1};
// The hand that shows a first move, a warm tone that reads on light buttons and dark bars alike.
inline constexpr Color kSkin{0.98f, 0.8f, 0.66f, 1};
// The cool blue of a verdict that did not go his way.
inline constexpr Color kMist{0.7f, 0.78f, 0.95f, 1};

// How bright a colour reads to the eye (0 black, 1 white): the sRGB channels made linear and
// weighted green most, blue least.
inline float Luminance(Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// The contrast of two colours, 1 (the same) to 21 (black on white); a caption wants 4.5 against
// what rims or backs it.
inline float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// The rim a caption of that colour gets: the night for a light or bright face, the card for a
// dark one, whichever stands further from it.
inline Color RimFor(Color text) {
    return Contrast(text, kNight) >= Contrast(text, kCard) ? kNight : kCard;
}
}  // namespace Palette
