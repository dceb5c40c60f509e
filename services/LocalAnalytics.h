#pragma once
#include <string>
#include <vector>

#include "platform/storage/Json.h"
#include "services/AnalyticsService.h"

// Both analytics SDKs, locally: every event is appended as one JSON line, with its time, to
// analytics.jsonl beside the save folder, and kept in memory for tests and the simulator.
struct AnalyticsEvent {
    std::string sdk;   // "game" or "app"
    std::string kind;  // "design", "progression", "ad", "event"
    std::string name;
    Json fields;  // the event's other fields
};

class LocalAnalytics : public GameAnalyticsService, public AppAnalyticsService {
  public:
    void Initialize() override;
    void NewDesignEvent(const std::string& eventName) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                    const std::string& placement) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter,
                  const std::string& value) override;
    void LogEvent(const std::string& name, const std::string& parameter, int64_t value) override;

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Events ever recorded: a reader that remembers the count finds what came since.
    std::uint64_t recorded() const { return recorded_; }
    std::vector<std::string> Names(const std::string& sdk = "") const;
    bool Has(const std::string& name) const;
    void Clear() { events_.clear(); }
    bool gameInitialized() const { return initialized_; }
    // false keeps events in memory only (benchmarks, bots).
    void SetWriteFile(bool write) { writeFile_ = write; }

    // The in-memory list keeps the newest events only, as the log keeps its newest lines, so a long
    // run does not grow without bound; the file keeps them all.
    static constexpr size_t kMaxKeptEvents = 10000;

    static const char* StatusName(ProgressionStatus s);
    static const char* ActionName(AdAction a);
    static const char* TypeName(AdType t);

  private:
    void Record(AnalyticsEvent e);
    std::vector<AnalyticsEvent> events_;
    std::uint64_t recorded_ = 0;
    bool initialized_ = false;
    bool writeFile_ = true;
    bool warnedFile_ = false;
};
