/*
 * Answers lookups of service keys from the stored settings first, then from demo values held in
 * memory, then from the caller's fallback. StartDemoUnlessConfigured fills those values once, and
 * only if none of Keys() is stored; a single Demo object keeps them until ResetProcessState. Code
 * that reads the keys should run after that decision, since earlier lookups see no demo values.
 */
#include "services/ServiceConfig.h"

#include <map>
#include <random>
#include <string_view>

#include "platform/storage/Settings.h"

namespace {
struct Demo {
    bool on = false;
    std::map<std::string, std::string> values;
};
Demo& D() {
    static Demo demo;
    return demo;
}

// `length` characters drawn from `alphabet` by the system's entropy source: the demo's values are
// this process's own, so none can be found in the code or carried to another machine.
std::string Draw(std::random_device& entropy, std::string_view alphabet, size_t length) {
    // The distribution includes both ends, hence size() - 1; an empty alphabet would wrap that to
    // a huge index.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string out(length, ' ');
    for (char& c : out) c = alphabet[pick(entropy)];
    return out;
}
}  // namespace

const std::vector<std::string>& ServiceConfig::Keys() {
    static const std::vector<std::string> keys = {"AttributionApiKey",
                                                  "AdSdkKey",
                                                  "AdReportKey",
                                                  "AdManagementKey",
                                                  "AdAndroidInterstitialUnit",
                                                  "AdAndroidRewardedUnit",
                                                  "AdAndroidBannerUnit",
                                                  "AdIosInterstitialUnit",
                                                  "AdIosRewardedUnit",
                                                  "AdIosBannerUnit"};
    return keys;
}

bool ServiceConfig::Configured() {
    for (const std::string& key : Keys())
        if (Settings::HasKey(key)) return true;
    return false;
}

bool ServiceConfig::StartDemoUnlessConfigured() {
    Demo& d = D();
    // A repeated call keeps the values already drawn, so services that have read them stay in
    // agreement.
    if (d.on) return true;
    if (Configured()) return false;
    constexpr std::string_view kUpperDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr std::string_view kKeyAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    constexpr std::string_view kHex = "0123456789abcdef";
    std::random_device entropy;
    // The shapes the services check: the ad network's 86-character key, attribution's 32.
    d.values["AdSdkKey"] = Draw(entropy, kKeyAlphabet, 86);
    d.values["AttributionApiKey"] = Draw(entropy, kUpperDigits, 32);
    // The iOS units and the ad report and management keys get no demo value, so GetString gives
    // the caller's fallback for them.
    for (const char* unit :
         {"AdAndroidInterstitialUnit", "AdAndroidRewardedUnit", "AdAndroidBannerUnit"})
        d.values[unit] = "demo-" + Draw(entropy, kHex, 16);
    // Set last: if the entropy source throws, the demo stays off.
    d.on = true;
    return true;
}

bool ServiceConfig::demo() {
    return D().on;
}

std::string ServiceConfig::GetString(const std::string& key, const std::string& fallback) {
    if (Settings::HasKey(key)) return Settings::GetString(key, fallback);
    const Demo& d = D();
    if (d.on)
        if (auto it = d.values.find(key); it != d.values.end()) return it->second;
    return fallback;
}

void ServiceConfig::ResetProcessState() {
    D() = Demo{};
}
