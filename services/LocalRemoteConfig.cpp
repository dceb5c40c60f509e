/*
 * Serves configuration values from three maps: defaults_ supplied by the game, fetched_ from the
 * last successful fetch, and active_, which lookups consult first. Fetch settles the outcome at
 * once and queues Conclude, which reads the file into fetched_ and records the result in info_.
 * Fetched values stay invisible until Activate copies them to active_, so a caller fetches, waits
 * for the answer, activates and then reads. A key absent from active_ falls back to defaults_.
 */
#include "services/LocalRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"
#include "services/ServiceConfig.h"
#include "services/ServiceFiles.h"

namespace {
std::string Lower(std::string s) {
    // The cast is needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char may hold for bytes above 127.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Local date and time on the game's device clock (fixed by tests and scripted runs).
std::string LocalTimeText(double offsetSeconds = 0) {
    const DeviceTime t = DeviceClock::At(DeviceClock::EpochSeconds() + offsetSeconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
    return buf;
}
}  // namespace

bool ConfigValue::BooleanValue() const {
    std::string l = Lower(text);
    return l == "true" || l == "1" || l == "yes" || l == "on";
}

// Takes the exact integer reading when it uses the whole text and falls back to the double
// otherwise. "12.7" stops std::stoll after two characters, so the double is cut to 12; "1e3" stops
// it after one, and the double gives 1000.
int64_t ConfigValue::LongValue() const {
    double d = DoubleValue();
    // Text such as "inf" or "nan" parses as a double, and casting that to an integer would be
    // undefined.
    if (!std::isfinite(d)) return 0;
    // Whole numbers are read exactly (a double cannot hold every 64-bit integer).
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        if (used == text.size()) return v;
    } catch (...) {
    }
    // Digits beyond the 64-bit range make std::stoll throw and arrive here. The limits lie just
    // inside the range of int64_t, about 9.22e18 either way, so the cast below cannot overflow.
    if (d >= 9.2e18 || d <= -9.2e18) return 0;
    return static_cast<int64_t>(d);
}

double ConfigValue::DoubleValue() const {
    try {
        size_t used = 0;
        double d = std::stod(text, &used);
        // A number followed by other text is rejected whole: "12abc" uses 2 of 5 characters and
        // gives 0. Empty text makes std::stod throw, which gives 0 as well.
        return used == text.size() ? d : 0;
    } catch (...) {
        return 0;
    }
}

std::optional<LocalRemoteConfig::Outcome> LocalRemoteConfig::ParseOutcome(const std::string& name) {
    static const std::pair<const char*, Outcome> names[] = {
        {"success", Outcome::Success}, {"throttled", Outcome::Throttled},
        {"error", Outcome::Error},     {"pending", Outcome::Pending},
        {"other", Outcome::Other},     {"canceled", Outcome::Canceled},
        {"never", Outcome::Never}};
    for (auto& [n, o] : names)
        if (Lower(name) == n) return o;
    return std::nullopt;
}

LocalRemoteConfig::Outcome LocalRemoteConfig::CurrentOutcome() const {
    if (outcome_) return *outcome_;
    std::string name = Settings::GetString("RemoteConfigOutcome", "success");
    if (auto o = ParseOutcome(name)) return *o;
    Log::Warning("Unknown RemoteConfigOutcome '" + name + "', using success");
    return Outcome::Success;
}

float LocalRemoteConfig::CurrentLatency() const {
    if (latency_) return *latency_;
    return static_cast<float>(std::max(0, Settings::GetInt("RemoteConfigLatencyMs", 150))) / 1000.f;
}

bool LocalRemoteConfig::ServesDemo() const {
    // Only the demo's own place: a tester's RemoteConfigPath that names no file is their slip.
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and turns the demo's answer off.
    return ServiceConfig::demo() && !Settings::HasKey("RemoteConfigPath") &&
           !std::filesystem::exists(std::filesystem::symlink_status(FilePath(), ec));
}

std::string LocalRemoteConfig::FilePath() const {
    return Settings::GetString("RemoteConfigPath", ServiceFiles::Path("remote_config.json"));
}

bool LocalRemoteConfig::ReadFile(std::map<std::string, ConfigValue>& out, std::string& why) const {
    const std::string path = FilePath();
    // The path comes from a setting and may name anything: only a regular file of a sensible size
    // is read, without waiting on a pipe or reading an endless source.
    std::string text, error;
    switch (FileRead::Whole(path, kMaxFileBytes, text, error)) {
        case FileRead::Result::Missing:
            why = "no configuration file at " + path;
            return false;
        case FileRead::Result::Refused:
            why = path + ": " + error;
            return false;
        case FileRead::Result::Read:
            break;
    }
    Json root;
    JsonError err;
    if (!Json::Parse(text, root, err)) {
        why = path + ": " + err.ToString();
        return false;
    }
    if (!root.isObject()) {
        why = path + ": the top level is not an object of key to value";
        return false;
    }
    // Scalars are stored as text and converted only when read: a JSON true becomes "true", which
    // BooleanValue accepts. A null is kept as text rather than dropped, so once active it still
    // hides the key's default.
    for (auto& [key, value] : root.asObject()) {
        if (value.isString())
            out[key] = {value.asString()};
        else if (value.isBool())
            out[key] = {value.asBool() ? "true" : "false"};
        else if (value.isNumber() || value.isNull())
            out[key] = {value.Dump()};
        else
            Log::Warning("Remote configuration key '" + key +
                         "' holds an array or object; ignored");
    }
    return true;
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, ConfigValue> defaults,
                                    std::function<void()> done) {
    // Merges into the defaults already held: a repeated key takes the new value, and keys not
    // passed now keep theirs. The values can be read as soon as this returns, without waiting for
    // done.
    for (auto& [k, v] : defaults) defaults_[k] = v;
    MainThread::Post([done = std::move(done)] {
        if (done) done();
    });
}

// Outcome and latency are settled at the call, so a later SetOutcome leaves a queued answer alone,
// whereas the file is looked up only when the answer is due.
void LocalRemoteConfig::Fetch(double, std::function<void(FetchTaskState)> done) {
    ++fetchCount_;
    Outcome outcome = CurrentOutcome();
    if (outcome == Outcome::Never) return;
    MainThread::Post(
        [self = Ref<LocalRemoteConfig>(this), outcome, done = std::move(done)] {
            if (!self) return;  // replaced meanwhile
            FetchTaskState state = self->Conclude(outcome);
            if (done) done(state);
        },
        CurrentLatency());
}

// The failure paths leave fetched_ as it was, so the values of an earlier good fetch can still be
// activated.
FetchTaskState LocalRemoteConfig::Conclude(Outcome outcome) {
    auto fail = [this](FetchFailureReason why, FetchTaskState state) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = why;
        return state;
    };
    switch (outcome) {
        case Outcome::Success: {
            std::map<std::string, ConfigValue> values;
            std::string why;
            if (ServesDemo()) {
                // Nothing to read is the demo's normal case, not a fault: every key answers with
                // the game's own default.
                Log::Info("Remote configuration: no file at " + FilePath() +
                          "; the local demo serves the game's defaults");
            } else if (!ReadFile(values, why)) {
                Log::Warning("Remote configuration unavailable: " + why);
                return fail(FetchFailureReason::Error, FetchTaskState::Faulted);
            }
            fetched_ = std::move(values);
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::Unknown;
            info_.fetchTime = LocalTimeText();
            return FetchTaskState::Completed;
        }
        case Outcome::Throttled:
            info_.throttledEndTime = LocalTimeText(3600);
            return fail(FetchFailureReason::Throttled, FetchTaskState::Faulted);
        case Outcome::Error:
            return fail(FetchFailureReason::Error, FetchTaskState::Faulted);
        case Outcome::Other:
            return fail(FetchFailureReason::Unknown, FetchTaskState::Faulted);
        case Outcome::Canceled:
            return fail(FetchFailureReason::Unknown, FetchTaskState::Canceled);
        case Outcome::Pending:
        case Outcome::Never:
            break;
    }
    // The task counts as completed although the status is pending, so a caller has to look at
    // Info() as well as the state passed to done.
    info_.lastFetchStatus = LastFetchStatus::Pending;
    return FetchTaskState::Completed;
}

void LocalRemoteConfig::Activate(std::function<void()> done) {
    MainThread::Post([self = Ref<LocalRemoteConfig>(this), done = std::move(done)] {
        if (!self) return;
        // Copies what is fetched when this step runs, not when Activate was called, and replaces
        // the active set whole. With keys a and b active and only a fetched, b falls back to its
        // default.
        self->active_ = self->fetched_;
        if (done) done();
    });
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, v] : active_) keys.push_back(k);
    for (auto& [k, v] : defaults_)
        if (!active_.count(k)) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    // An unknown key gives empty text, which converts to false and 0.
    return {};
}
