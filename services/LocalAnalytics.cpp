/*
 * Turns the calls of two analytics interfaces into one common event record. The public event
 * methods only choose the sdk, kind, name and fields; Record then does the rest for all of them.
 * It appends a JSON line to the file when writing is on, then adds the event to a bounded list in
 * memory, whether or not the write worked. Names and Has search that list, so they do not see
 * events that were trimmed or cleared.
 */
#include "services/LocalAnalytics.h"

#include <cstdio>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/AppendFile.h"
#include "services/ServiceFiles.h"

const char* LocalAnalytics::StatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers that check
    // enum switches can point out a newly added status here.
    return "?";
}

const char* LocalAnalytics::ActionName(AdAction a) {
    switch (a) {
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "?";
}

const char* LocalAnalytics::TypeName(AdType t) {
    switch (t) {
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "?";
}

// Only sets a flag: Record does not test it, so events sent before this call are kept too.
void LocalAnalytics::Initialize() {
    initialized_ = true;
}

void LocalAnalytics::NewDesignEvent(const std::string& eventName) {
    Record({"game", "design", eventName, Json::MakeObject()});
}

void LocalAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
    Json f = Json::MakeObject();
    f.Set("status", StatusName(status));
    Record({"game", "progression", progression, std::move(f)});
}

void LocalAnalytics::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                const std::string& placement) {
    Json f = Json::MakeObject();
    f.Set("action", ActionName(action));
    f.Set("adType", TypeName(type));
    f.Set("adSdk", sdkName);
    f.Set("placement", placement);
    // Action and type are joined into the name, such as "Show:Banner", so Has and Names can tell
    // ad events apart without reading their fields.
    Record({"game", "ad", std::string(ActionName(action)) + ":" + TypeName(type), std::move(f)});
}

void LocalAnalytics::LogEvent(const std::string& name) {
    Record({"app", "event", name, Json::MakeObject()});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                              const std::string& value) {
    Json f = Json::MakeObject();
    f.Set(parameter, value);
    Record({"app", "event", name, std::move(f)});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                              int64_t value) {
    Json f = Json::MakeObject();
    f.Set(parameter, value);
    Record({"app", "event", name, std::move(f)});
}

// Returns names oldest first, with repeats; an empty sdk selects both SDKs.
std::vector<std::string> LocalAnalytics::Names(const std::string& sdk) const {
    std::vector<std::string> out;
    for (auto& e : events_)
        if (sdk.empty() || e.sdk == sdk) out.push_back(e.name);
    return out;
}

bool LocalAnalytics::Has(const std::string& name) const {
    for (auto& e : events_)
        if (e.name == name) return true;
    return false;
}

void LocalAnalytics::Record(AnalyticsEvent e) {
    if (writeFile_) {
        Json line = Json::MakeObject();
        // The game's device clock, which tests and scripted runs fix, so that they log the same
        // lines.
        line.Set("time", DeviceClock::EpochSeconds());
        line.Set("gameTime", static_cast<double>(Time::unscaledTime()));
        line.Set("sdk", e.sdk);
        line.Set("kind", e.kind);
        line.Set("name", e.name);
        // The event's own fields sit at the same level as the five keys above, so a parameter name
        // has to differ from those.
        for (auto& [k, v] : e.fields.asObject()) line.Set(k, v);
        std::string text = line.Dump() + "\n";
        const std::string path = ServiceFiles::Path("analytics.jsonl");
        // Kept when EnsureFolder fails, because Append is then not called and cannot supply a
        // reason of its own.
        std::string why = "its folder cannot be created";
        bool ok = ServiceFiles::EnsureFolder() && AppendFile::Append(path, text, why);
        if (!ok && !warnedFile_) {
            warnedFile_ = true;  // once: a full disk must not flood the log
            Log::Error("Cannot append to " + path + " (" + why +
                       "); events are kept in memory only");
        }
    }
    // Dropping half at once means the costly shift of the vector happens once per 5000 events, not
    // on each one. At 10000 kept events the oldest 5000 go, and the new one makes 5001.
    if (events_.size() >= kMaxKeptEvents)
        events_.erase(events_.begin(), events_.begin() + kMaxKeptEvents / 2);
    events_.push_back(std::move(e));
    // Not lowered by trimming or Clear, so recorded_ minus events_.size() is the number of events
    // no longer held. A reader that remembered 10000 before the trim above finds the next event at
    // index 10000 - (10001 - 5001) = 5000.
    ++recorded_;
}
