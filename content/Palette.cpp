/*
 * Fills the palette's colours from palette.json on first use and keeps them for later calls. Read
 * goes through the tones in enum order and gives each either a colour of its own or an earlier
 * tone at another opacity.
 */
#include "content/Palette.h"

#include "content/ContentFiles.h"

namespace Palette {

std::string_view ToneKey(Tone tone) {
    // Indexed by the enum's value, so the keys must stand in Tone's order.
    static constexpr std::string_view kKeys[kToneCount] = {
        "white",    "clear", "pink",     "hotPink", "gold", "gem",  "green", "ink",
        "backdrop", "plum",  "shopCard", "night",   "card", "grey", "skin",  "mist"};
    const int i = static_cast<int>(tone);
    return i >= 0 && i < kToneCount ? kKeys[i] : std::string_view();
}

std::array<Color, kToneCount> Colors::Fallback() {
    std::array<Color, kToneCount> tones;
    tones.fill(Color{0.5f, 0.5f, 0.5f, 1});
    tones[static_cast<size_t>(Tone::Clear)] = Color{0, 0, 0, 0};
    return tones;
}

void Read(JsonValue root, Colors& out) {
    for (int i = 0; i < kToneCount; ++i) {
        const JsonValue v = root.Get(ToneKey(static_cast<Tone>(i)));
        if (v.Kind() != JsonKind::Object) {
            out.tone[static_cast<size_t>(i)] = ContentFiles::ReadColor(v);
            continue;
        }
        // {"like": "ink", "alpha": 0.85}: an earlier tone at another opacity, so it follows
        // that tone when a designer changes it.
        const JsonValue like = v.Get("like");
        const std::string key = like.String();
        const JsonValue alpha = v.Get("alpha");
        const float a = alpha.Float(1);
        if (alpha.Present() && !(a >= 0 && a <= 1)) alpha.Error("an opacity is from 0 to 1");
        int found = -1;
        // Only tones before this one are searched: "backdrop" (8) may be like "ink" (7), but ink
        // like backdrop finds nothing and reports an error.
        for (int j = 0; j < i; ++j)
            if (ToneKey(static_cast<Tone>(j)) == key) found = j;
        if (found < 0) {
            if (like.Kind() == JsonKind::String)
                like.Error("no tone before this one is named \"" + key + "\"");
            // The tone keeps the value it had, which in a fresh Colors is its fallback.
            continue;
        }
        out.tone[static_cast<size_t>(i)] = out.tone[static_cast<size_t>(found)].WithAlpha(a);
    }
}

const Colors& Loaded() {
    static ContentFiles::ContentFile<Colors> file("palette.json",
                                                  "its colours (the screens show in grey)", &Read);
    return file.Get();
}

}  // namespace Palette
