#pragma once
// The level scene as the game builds it, in a headless engine on a throw-away data folder, one
// frame stepped so every component has woken.
#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "tests/support/ProcessTest.h"

class LevelSceneFixture : public GameProcessTest {
  protected:
    explicit LevelSceneFixture(const char* folderPrefix) : GameProcessTest(folderPrefix) {}
    void SetUp() override {
        GameProcessTest::SetUp();
        BeforeLoad();
        GameScenes::Register(engine);
        engine.LoadSceneImmediately(2);
        engine.Step(1.f / 60);
    }
    // What a test sets before the scene is built (the level played, the screen's size).
    virtual void BeforeLoad() {}

    Engine engine;
};
