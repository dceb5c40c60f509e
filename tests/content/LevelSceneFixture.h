#pragma once
// The level scene as the game builds it, in a headless engine on a throw-away data folder, one
// frame stepped so every component has woken.
#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "game/boot/GameProcess.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDataFolder.h"

class LevelSceneFixture : public ::testing::Test {
  protected:
    explicit LevelSceneFixture(const char* folderPrefix) : prefix_(folderPrefix) {}
    void SetUp() override {
        folder_.Create(prefix_);
        GameProcess::Reset();
        Log::SetEcho(false);
        Log::Clear();
        BeforeLoad();
        GameScenes::Register(engine);
        engine.LoadSceneImmediately(2);
        engine.Step(1.f / 60);
    }
    void TearDown() override {
        GameProcess::Reset();
        folder_.Remove();
    }
    // What a test sets before the scene is built (the level played, the screen's size).
    virtual void BeforeLoad() {}

    TempDataFolder folder_;
    Engine engine;

  private:
    const char* prefix_;
};
