#pragma once
// A fresh game process for one test with a throw-away data folder (see ProcessTest.h), analytics
// kept in memory, the next level waiting for its tap, and an engine of its own.
#include <gtest/gtest.h>

#include <memory>

#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

class GameTest : public GameProcessTest {
  protected:
    explicit GameTest(const char* folderPrefix) : GameProcessTest(folderPrefix) {}
    void SetUp() override {
        GameProcessTest::SetUp();
        Services::localAnalytics()->SetWriteFile(false);
        // The run is started by the tests themselves.
        GameManager::autoStartGame = false;
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    std::unique_ptr<Engine> engine;
};
