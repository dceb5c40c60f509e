#include "game/state/RemoteConfig.h"

#include <cctype>
#include <cmath>

#include "platform/core/Log.h"
#include "services/Services.h"

namespace {

// Whether the service's conversion would read `text` as the number it says, rather than as
// the 0 it gives for anything else ("x", "1e30", "").
bool IsNumber(const std::string& text) {
    try {
        size_t used = 0;
        const double d = std::stod(text, &used);
        return used == text.size() && std::isfinite(d) && std::fabs(d) < 9.2e18;
    } catch (...) {
        return false;
    }
}

bool IsTruthWord(const std::string& text) {
    std::string l;
    for (unsigned char c : text) l.push_back(static_cast<char>(std::tolower(c)));
    for (const char* w : {"true", "1", "yes", "on", "false", "0", "no", "off"})
        if (l == w) return true;
    return false;
}

// A value of the wrong kind is a mistake in the console, not a choice: the flag keeps its default
// rather than whatever the conversion makes of it, and the log says so.
void WrongKind(const std::string& key, const std::string& text, const char* kind,
               const std::string& fallback) {
    Log::Warning("Remote configuration \"" + key + "\" is \"" + text + "\", not " + kind +
                 "; using the default " + fallback);
}

}  // namespace

bool RemoteConfig::hasKey(const std::string& key) {
    for (const auto& k : Services::remoteConfig().Keys())
        if (k == key) return true;
    return false;
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultBool) {
    if (!hasKey(key)) return defaultBool;
    const ConfigValue v = Services::remoteConfig().GetValue(key);
    if (!IsTruthWord(v.text)) {
        WrongKind(key, v.text, "true or false", defaultBool ? "true" : "false");
        return defaultBool;
    }
    return v.BooleanValue();
}

int64_t RemoteConfig::GetLong(const std::string& key, int64_t defaultLong) {
    if (!hasKey(key)) return defaultLong;
    const ConfigValue v = Services::remoteConfig().GetValue(key);
    if (!IsNumber(v.text)) {
        WrongKind(key, v.text, "a number", std::to_string(defaultLong));
        return defaultLong;
    }
    return v.LongValue();
}
