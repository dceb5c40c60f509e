#pragma once
#include <string>
#include <vector>

#include "services/HapticsService.h"

// Records each pulse ("pop", "peek"); the window build may show or rumble them.
class LocalHaptics : public HapticsService {
public:
    void Initialize() override { initialized_ = true; }
    void Pop() override { pulses_.push_back("pop"); }
    void Peek() override { pulses_.push_back("peek"); }

    bool initialized() const { return initialized_; }
    const std::vector<std::string>& pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }

private:
    bool initialized_ = false;
    std::vector<std::string> pulses_;
};
