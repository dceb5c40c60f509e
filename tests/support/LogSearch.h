#pragma once
// Looks through the process's log for lines that hold a piece of text.
#include <string>
#include <string_view>

#include "platform/core/Log.h"

struct LogSearch {
    // How many lines of the log hold `fragment`.
    static int Count(std::string_view fragment) {
        int n = 0;
        for (const auto& line : Log::Lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};
