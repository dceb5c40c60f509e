#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/HapticsService.h"

// Records each pulse ("pop", "peek") and hands it to the device's motor where one is set (the
// browser's vibration, say). The motor belongs to the device, not to a launch: it outlives the
// process reset that makes a new LocalHaptics.
class LocalHaptics : public HapticsService {
  public:
    using Motor = std::function<void(const std::string& pulse)>;
    static void SetMotor(Motor motor) { TheMotor() = std::move(motor); }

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
        if (TheMotor()) TheMotor()(pulses_.back());
    }
    static Motor& TheMotor() {
        static Motor motor;
        return motor;
    }
    bool initialized_ = false;
    std::vector<std::string> pulses_;
};
