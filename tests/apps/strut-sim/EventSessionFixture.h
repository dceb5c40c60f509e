#pragma once
// A session that plays a level's event: it keeps the log lines the dumps carry (the
// log is the process's, so a session's dumps must not carry the lines of the one before), runs
// the scripts kept beside the tests, and waits for a panel to open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/strut-sim/SessionFixture.h"

class EventSessionFixture : public SessionFixture {
  protected:
    using SessionFixture::SessionFixture;

    void OnDump(const Json& j) override {
        // A `tree` prints an array of paths, with no log in it.
        const Json* log = j.isObject() ? j.Find("log") : nullptr;
        if (!log) return;
        for (const Json& l : log->asArray()) logLines_.push_back(l.Find("text")->asString());
    }

    void RunScript(const std::string& name) {
        std::string text;
        ASSERT_TRUE(ReadScript(name, text)) << name;
        Do(text);
    }

    // Waits a second at a time, up to `seconds`, until `panel` shows; returns the last dump.
    Json WaitForPanel(const std::string& panel, int seconds) {
        Json d = Dump();
        for (int i = 0; i < seconds && !Shown(d, panel); ++i) {
            Do("wait 1\n");
            d = Dump();
        }
        return d;
    }
    // How often the log has said exactly `text`.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const std::string& l : logLines_) n += l == text;
        return n;
    }

    std::vector<std::string> logLines_;
};
