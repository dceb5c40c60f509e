#pragma once
// The game's colours, each defined once: the screens, the event panels and the menus take them
// from here, so a tone changed here changes everywhere the player sees it. The names and what
// each is for live here; the values in content/palette.json, read on a colour's first use. A
// translucent use says its opacity where it is made (`Palette::kPink.WithAlpha(0.45f)`); a tint
// only one screen uses stays beside that screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/core/JsonReader.h"
#include "platform/core/Math.h"

namespace Palette {
enum class Tone {
    White,
    Clear,
    Pink,
    HotPink,
    Gold,
    Gem,
    Green,
    Ink,
    Backdrop,
    Plum,
    ShopCard,
    Night,
    Card,
    Grey,
    Skin,
    Mist,
};
constexpr int kToneCount = static_cast<int>(Tone::Mist) + 1;
// The tone's key in palette.json: "white", "hotPink"...
std::string_view ToneKey(Tone tone);

// The colours as the file gave them, in Tone order. A refused file leaves every tone a middle
// grey, and the clear one clear, so the screens still show where everything is.
struct Colors {
    std::array<Color, kToneCount> tone = Fallback();
    static std::array<Color, kToneCount> Fallback();
};
const Colors& Loaded();
// Reads a palette file's root; the faults go to the root's document.
void Read(JsonValue root, Colors& out);

// A tone of the palette, read when it is used as a colour.
struct PaletteColor {
    Tone tone;
    operator Color() const { return Loaded().tone[static_cast<size_t>(tone)]; }
    Color WithAlpha(float alpha) const { return Color(*this).WithAlpha(alpha); }
};

inline constexpr PaletteColor kWhite{Tone::White};
// Nothing drawn: panels and buttons that only catch taps.
inline constexpr PaletteColor kClear{Tone::Clear};
// The game's own pink: buttons, fills, the player's bars and handles.
inline constexpr PaletteColor kPink{Tone::Pink};
// The deeper pink of banners and of captions on light cards.
inline constexpr PaletteColor kHotPink{Tone::HotPink};
// Coins, goals and the verdicts that praise.
inline constexpr PaletteColor kGold{Tone::Gold};
// The gem icon beside prices and the balance.
inline constexpr PaletteColor kGem{Tone::Gem};
// Offers paid by an advertisement, and the window a tap wins in.
inline constexpr PaletteColor kGreen{Tone::Green};
// The dark ink of labels and locks.
inline constexpr PaletteColor kInk{Tone::Ink};
// The ink behind meters, counters and captions that must read over the stage.
inline constexpr PaletteColor kBackdrop{Tone::Backdrop};
// The dials' faces and the shops' cards, a shade warmer than the ink.
inline constexpr PaletteColor kPlum{Tone::Plum};
// The shops' cards, the scene faintly through them.
inline constexpr PaletteColor kShopCard{Tone::ShopCard};
// The night that dims the stage behind a screen or a card.
inline constexpr PaletteColor kNight{Tone::Night};
// Light cards and text fields.
inline constexpr PaletteColor kCard{Tone::Card};
// Whatever is out of reach for now: a wait, a placeholder, the bar still to fill.
inline constexpr PaletteColor kGrey{Tone::Grey};
// The hand that shows a first move, a warm tone that reads on light buttons and dark bars alike.
inline constexpr PaletteColor kSkin{Tone::Skin};
// The cool blue of a verdict that did not go his way.
inline constexpr PaletteColor kMist{Tone::Mist};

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
    return Contrast(text, kNight) >= Contrast(text, kCard) ? Color(kNight) : Color(kCard);
}
}  // namespace Palette
