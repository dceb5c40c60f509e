#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "services/HapticsService.h"

// Records each pulse ("pop", "peek"); the window build may show or rumble them.
class LocalHaptics : public HapticsService {
  public:
    void Initialize() override { initialized_ = true; }
    void Pop() override { Keep("pop"); }
    void Peek() override { Keep("peek"); }

    // Only the newest pulses are kept, as the log keeps its newest lines: a long run must not grow
    // memory without bound.
    static constexpr size_t kMaxKeptPulses = 10000;

    bool initialized() const { return initialized_; }
    const std::vector<std::string>& pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }

  private:
    void Keep(const char* pulse) {
        if (pulses_.size() >= kMaxKeptPulses)
            pulses_.erase(pulses_.begin(), pulses_.begin() + kMaxKeptPulses / 2);
        pulses_.push_back(pulse);
    }
    bool initialized_ = false;
    std::vector<std::string> pulses_;
};
