#pragma once
// A strut-sim session driven in-process on a throw-away data folder: scripts run line by line,
// each dump is parsed and handed to `OnDump`, and `Dump()` returns the latest.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/SimSession.h"
#include "boot/GameProcess.h"
#include "platform/storage/Json.h"
#include "tests/support/TempDataFolder.h"

class SessionFixture : public ::testing::Test {
  protected:
    explicit SessionFixture(const char* folderPrefix) : prefix_(folderPrefix) {}
    void SetUp() override {
        folder_.Create(prefix_);
        GameProcess::Reset();
        SimOptions options;
        options.dataDir = folder_.path();
        options.out = [this](const std::string& line) {
            Json j;
            JsonError e;
            ASSERT_TRUE(Json::Parse(line, j, e)) << e.ToString();
            OnDump(j);
            last_ = j;
        };
        session_ = std::make_unique<SimSession>(options);
    }
    void TearDown() override {
        session_.reset();
        GameProcess::Reset();
        folder_.Remove();
    }
    virtual void OnDump(const Json&) {}

    void Do(const std::string& script) { session_->Run(SimScript::Parse(script)); }
    Json Dump() {
        Do("dump\n");
        return last_;
    }

    TempDataFolder folder_;
    std::unique_ptr<SimSession> session_;
    Json last_;

  private:
    const char* prefix_;
};
