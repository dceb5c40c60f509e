#pragma once
// A fresh game process for one test: a throw-away data folder, every process-wide value reset,
// the log muted and cleared, analytics kept in memory, the next level waiting for its tap, and
// an engine of its own.
#include <gtest/gtest.h>

#include <memory>

#include "game/boot/GameProcess.h"
#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "tests/support/TempDataFolder.h"

class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(const char* folderPrefix) : prefix_(folderPrefix) {}
    void SetUp() override {
        folder_.Create(prefix_);
        GameProcess::Reset();
        Log::SetEcho(false);
        Log::Clear();
        Services::localAnalytics()->SetWriteFile(false);
        // The run is started by the tests themselves.
        GameManager::autoStartGame = false;
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        GameProcess::Reset();
        folder_.Remove();
    }

    TempDataFolder folder_;
    std::unique_ptr<Engine> engine;

  private:
    const char* prefix_;
};
