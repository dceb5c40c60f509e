#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/LocalHaptics.h"

namespace {

TEST(LocalHapticsTest, KeptPulsesAreBoundedAndTheOldestGoFirst) {
    LocalHaptics haptics;
    const size_t total = LocalHaptics::kMaxKeptPulses + 1;
    for (size_t i = 0; i + 1 < total; ++i) haptics.Pop();
    haptics.Peek();
    const auto& pulses = haptics.pulses();
    ASSERT_LE(pulses.size(), LocalHaptics::kMaxKeptPulses);
    ASSERT_GE(pulses.size(), 2u);
    EXPECT_EQ(pulses.back(), "peek");  // the newest is kept
    EXPECT_EQ(pulses[pulses.size() - 2], "pop");
}

// The device's motor (the browser's vibration) feels every pulse, also those of a later launch's
// haptics, and none once it is taken away.
TEST(LocalHapticsTest, TheMotorFeelsEveryPulseAcrossLaunches) {
    std::vector<std::string> felt;
    LocalHaptics::SetMotor([&](const std::string& pulse) { felt.push_back(pulse); });
    {
        LocalHaptics first;
        first.Pop();
        first.Peek();
    }
    LocalHaptics second;
    second.Peek();
    LocalHaptics::SetMotor(nullptr);
    second.Pop();
    EXPECT_EQ(felt, (std::vector<std::string>{"pop", "peek", "peek"}));
    EXPECT_EQ(second.pulses().size(), 2u) << "the kept pulses do not depend on the motor";
}

}  // namespace
