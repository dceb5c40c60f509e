#pragma once
// A fresh game process for one test without a data folder: every process-wide value reset, the
// log muted and cleared, and an engine of its own.
#include <gtest/gtest.h>

#include <memory>

#include "game/boot/GameProcess.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

class FreshEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameProcess::Reset();
        Log::SetEcho(false);
        Log::Clear();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        GameProcess::Reset();
    }

    std::unique_ptr<Engine> engine;
};
