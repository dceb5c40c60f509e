/*
 * Typed reads of remote configuration, giving the caller's default when the service lists no such
 * key.
 */
#include "state/RemoteConfig.h"

#include "services/Services.h"

bool RemoteConfig::hasKey(const std::string& key) {
    for (const auto& k : Services::remoteConfig().Keys())
        if (k == key) return true;
    return false;
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultBool) {
    return hasKey(key) ? Services::remoteConfig().GetValue(key).BooleanValue() : defaultBool;
}

// The default covers only an absent key; a listed value goes through LongValue() whatever it
// holds.
int64_t RemoteConfig::GetLong(const std::string& key, int64_t defaultLong) {
    return hasKey(key) ? Services::remoteConfig().GetValue(key).LongValue() : defaultLong;
}
