#pragma once
// A fresh game process for one test without a data folder (see ProcessTest.h), with an engine of
// its own.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "tests/support/ProcessTest.h"

class FreshEngineTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    std::unique_ptr<Engine> engine;
};
