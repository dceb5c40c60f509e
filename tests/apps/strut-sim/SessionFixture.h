#pragma once
// A strut-sim session driven in-process on a throw-away data folder: scripts run line by line,
// each printed line is parsed, kept in `dumps_` and handed to `OnDump`, and `Dump()` returns
// the latest.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/SimSession.h"
#include "platform/storage/Json.h"
#include "tests/support/ProcessTest.h"

class SessionFixture : public GameProcessTest {
  protected:
    explicit SessionFixture(const char* folderPrefix) : GameProcessTest(folderPrefix) {}
    void SetUp() override {
        GameProcessTest::SetUp();
        SimOptions options;
        options.dataDir = folder_.path();
        options.out = [this](const std::string& line) {
            Json j;
            JsonError e;
            ASSERT_TRUE(Json::Parse(line, j, e)) << e.ToString();
            dumps_.push_back(j);
            OnDump(j);
            last_ = j;
        };
        session_ = std::make_unique<SimSession>(options);
    }
    void TearDown() override {
        session_.reset();
        GameProcessTest::TearDown();
    }
    virtual void OnDump(const Json&) {}

    void Do(const std::string& script) { session_->Run(SimScript::Parse(script)); }
    Json Dump() {
        Do("dump\n");
        return last_;
    }
    // The text of a script in the scripts folder beside this file; false when it cannot be read.
    static bool ReadScript(const std::string& name, std::string& text) {
        std::ifstream in(std::string(STRUT_TEST_SOURCE_DIR) + "/scripts/" + name);
        if (!in) return false;
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
        return true;
    }
    // Whether the dump `d` lists `panel` among the shown panels.
    static bool Shown(const Json& d, const std::string& panel) {
        for (const Json& p : d.Find("panels")->asArray())
            if (p.asString() == panel) return true;
        return false;
    }

    std::unique_ptr<SimSession> session_;
    Json last_;
    std::vector<Json> dumps_;
};
