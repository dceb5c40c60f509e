#include <gtest/gtest.h>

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

}  // namespace
