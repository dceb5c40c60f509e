/*
 * Gates a local attribution state on the shape of the API key. GetInstance has to accept a key
 * first; until then OptIn and Connect return without changing anything.
 */
#include "services/LocalAttribution.h"

#include "platform/core/Log.h"
#include "services/ServiceConfig.h"

bool LocalAttribution::IsWellFormedKey(const std::string& key) {
    // The length test also turns away an empty key, which the loop alone would accept.
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool LocalAttribution::GetInstance(const std::string& apiKey) {
    // Each call decides afresh, so a later malformed key turns hasInstance_ off again.
    hasInstance_ = IsWellFormedKey(apiKey);
    if (!hasInstance_)
        Log::Warning(apiKey.empty() ? "Attribution: no API key configured (setting "
                                      "\"AttributionApiKey\"); attribution is off"
                                    : "Attribution: the configured API key is not 32 upper-case "
                                      "letters and digits; attribution is off");
    return hasInstance_;
}

void LocalAttribution::OptIn() {
    if (hasInstance_) optedIn_ = true;
}

void LocalAttribution::Connect() {
    if (!hasInstance_) return;
    connected_ = true;
    Log::Info(ServiceConfig::demo() ? "Attribution: connected (local demo)"
                                    : "Attribution: connected");
}
