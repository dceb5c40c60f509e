// strut-sim: the real game, headless, driven by a script; prints one JSON line per `dump`.
//
//   strut-sim run SCRIPT [--data DIR] [--seed N] [--fps F] [--screen WxH]
//
// Without --data a fresh temporary data folder is used and removed afterwards. Script mistakes
// and steps that cannot be done go to stderr with the script's line number, and exit 2.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/SimSession.h"

namespace {
int Usage(const char* why) {
    if (why) std::fprintf(stderr, "strut-sim: %s\n", why);
    std::fprintf(stderr,
                 "usage: strut-sim run SCRIPT [--data DIR] [--seed N] [--fps F] [--screen WxH]\n");
    return 2;
}

bool Whole(const char* text, long& out, long min) {
    return SimScript::IsInteger(text, &out) && out >= min;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "run") != 0) return Usage(nullptr);
    const std::string scriptPath = argv[2];
    SimOptions options;
    for (int i = 3; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return Usage(("missing the value of " + flag).c_str());
        const char* value = argv[++i];
        long n = 0;
        if (flag == "--data") {
            options.dataDir = value;
        } else if (flag == "--seed") {
            if (!Whole(value, n, 0) || n > UINT32_MAX) return Usage("--seed takes a whole number");
            options.seed = static_cast<std::uint32_t>(n);
        } else if (flag == "--fps") {
            if (!Whole(value, n, 1) || n > 1000)
                return Usage("--fps takes a whole number from 1 to 1000");
            options.fps = static_cast<int>(n);
        } else if (flag == "--screen") {
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(value, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0)
                return Usage("--screen takes WIDTHxHEIGHT in pixels");
            options.screenWidth = w;
            options.screenHeight = h;
        } else {
            return Usage(("unknown option " + flag).c_str());
        }
    }

    std::vector<SimCommand> script;
    try {
        script = SimScript::Load(scriptPath);
    } catch (const SimError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), e.line, e.message.c_str());
        return 2;
    }

    bool temporary = false;
    std::error_code ec;
    if (options.dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "strut-sim-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "strut-sim: cannot make a temporary data folder\n");
            return 2;
        }
        options.dataDir = pattern;
        temporary = true;
    } else {
        // A folder that cannot be made (a file in its place, no permission) would lose every
        // save of the run without a word: refuse it before anything runs.
        std::filesystem::create_directories(options.dataDir, ec);
        if (!std::filesystem::is_directory(options.dataDir, ec)) {
            std::fprintf(stderr, "strut-sim: --data %s is not a folder that can be made\n",
                         options.dataDir.c_str());
            return 2;
        }
        options.dataDir =
            std::filesystem::absolute(options.dataDir, ec).lexically_normal().string();
    }
    ::setenv("STRUT_DATA_DIR", options.dataDir.c_str(), 1);

    int status = 0;
    {
        SimSession session(options);
        try {
            session.Run(script);
        } catch (const SimError& e) {
            std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), e.line, e.message.c_str());
            status = 2;
        }
    }
    if (temporary) std::filesystem::remove_all(options.dataDir, ec);
    return status;
}
