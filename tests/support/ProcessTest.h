#pragma once
// A fresh process for one test: the process-wide values of the layer under test back to their
// start-up values before the test and again after it, the log muted and cleared, and on request a
// throw-away data folder and a stopped device clock. Fixtures derive from EngineProcessTest (the
// engine layer alone), ServicesProcessTest (the outside services too) or GameProcessTest (the
// whole game) and call the base's SetUp and TearDown when they have their own.
#include <gtest/gtest.h>

#include "game/boot/GameProcess.h"
#include "platform/ProcessState.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "services/Services.h"
#include "tests/support/TempDataFolder.h"

enum class ProcessLayer { Engine, Services, Game };

template <ProcessLayer Layer>
class ProcessTest : public ::testing::Test {
  protected:
    // With a prefix the test gets a data folder of its own (STRUT_DATA_DIR), made before the reset
    // so that what the reset sets up reads from it, and removed after the last reset.
    explicit ProcessTest(const char* dataFolderPrefix = nullptr) : prefix_(dataFolderPrefix) {}

    void SetUp() override {
        if (prefix_) folder_.Create(prefix_);
        ResetProcess();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        ResetProcess();
        if (prefix_) folder_.Remove();
    }

    static void ResetProcess() {
        if constexpr (Layer == ProcessLayer::Game) {
            GameProcess::Reset();
        } else {
            if constexpr (Layer == ProcessLayer::Services) Services::ResetProcessState();
            ProcessState::Reset();
        }
    }

    // The device's clock stopped at `epochSeconds`, in a time zone `utcOffsetSeconds` from UTC;
    // the reset lets it run again.
    static void FixClock(double epochSeconds, int utcOffsetSeconds = 0) {
        DeviceClock::SetFixed(epochSeconds);
        DeviceClock::SetUtcOffset(utcOffsetSeconds);
    }

    TempDataFolder folder_;

  private:
    const char* prefix_;
};

using EngineProcessTest = ProcessTest<ProcessLayer::Engine>;
using ServicesProcessTest = ProcessTest<ProcessLayer::Services>;
using GameProcessTest = ProcessTest<ProcessLayer::Game>;
