// strut-sim: the real game, headless, driven by a script; prints one JSON line per `dump`.
//
//   strut-sim run SCRIPT [--data DIR] [--seed N] [--fps F] [--screen WxH] [--demo]
//                                                          (--window WxH alike)
//   strut-sim bot [--levels A-B] [--runs N] [--skill S] [--seed N] [--data DIR] [--memory]
//   strut-sim check-content
//   strut-sim schema
//
// check-content reads every content file (the scenes and screens through the component
// registry) and prints each problem as "content/file:line: what"; exit 1 when there is one.
// schema prints, as JSON, every component type scene files may name with its fields (kind, enum
// values, the type a reference wants) and the methods an event may call.
// The bot plays the game itself and prints one JSON line per level played and a summary.
// Without --data a fresh temporary data folder is used and removed afterwards. Script mistakes
// and steps that cannot be done go to stderr with the script's line number, and exit 2.
// --demo starts each launch on the local demo configuration where the settings configure no
// outside service, as the window and the page do.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "apps/strut-sim/Bot.h"
#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/SimSession.h"
#include "content/SceneFiles.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneDump.h"

namespace {
int Usage(const char* why) {
    if (why) std::fprintf(stderr, "strut-sim: %s\n", why);
    std::fprintf(stderr,
                 "usage: strut-sim run SCRIPT [--data DIR] [--seed N] [--fps F] "
                 "[--screen|--window WxH] [--demo]\n"
                 "       strut-sim bot [--levels A-B] [--runs N] [--skill S] [--seed N] "
                 "[--data DIR] [--memory]\n"
                 "       strut-sim check-content\n"
                 "       strut-sim schema\n");
    return 2;
}

bool Whole(const char* text, long& out, long min) {
    return SimScript::IsInteger(text, &out) && out >= min;
}

// A data folder as the options name it, made if need be, or a fresh temporary one; empty when
// neither can be had (the reason is printed).
std::string DataFolder(const std::string& asked, bool& temporary) {
    std::error_code ec;
    temporary = asked.empty();
    if (temporary) {
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "strut-sim-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "strut-sim: cannot make a temporary data folder\n");
            return {};
        }
        return pattern;
    }
    // A folder that cannot be made (a file in its place, no permission) would lose every
    // save of the run without a word: refuse it before anything runs.
    std::filesystem::create_directories(asked, ec);
    if (!std::filesystem::is_directory(asked, ec)) {
        std::fprintf(stderr, "strut-sim: --data %s is not a folder that can be made\n",
                     asked.c_str());
        return {};
    }
    return std::filesystem::absolute(asked, ec).lexically_normal().string();
}

// The levels above this are beyond any save a player could reach in a session.
constexpr long kMaxLevel = 1000000;

int BotMain(int argc, char** argv) {
    BotOptions options;
    std::string data;
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--memory") {
            options.memory = true;
            continue;
        }
        if (i + 1 >= argc) return Usage(("missing the value of " + flag).c_str());
        const std::string value = argv[++i];
        long n = 0;
        if (flag == "--levels") {
            const size_t dash = value.find('-');
            long a = 0, b = 0;
            if (dash == std::string::npos || !Whole(value.substr(0, dash).c_str(), a, 1) ||
                !Whole(value.substr(dash + 1).c_str(), b, 1) || b < a || b > kMaxLevel)
                return Usage("--levels takes A-B, level numbers from 1 with A no more than B");
            options.firstLevel = static_cast<int>(a);
            options.lastLevel = static_cast<int>(b);
        } else if (flag == "--runs") {
            if (!Whole(value.c_str(), n, 1) || n > 100000)
                return Usage("--runs takes a whole number from 1 to 100000");
            options.runs = static_cast<int>(n);
        } else if (flag == "--skill") {
            double s = 0;
            if (!SimScript::IsNumber(value, &s) || !(s >= 0 && s <= 1))
                return Usage("--skill takes a number from 0 to 1");
            options.skill = s;
        } else if (flag == "--seed") {
            if (!Whole(value.c_str(), n, 0) || n > UINT32_MAX)
                return Usage("--seed takes a whole number");
            options.seed = static_cast<std::uint32_t>(n);
        } else if (flag == "--data") {
            data = value;
        } else {
            return Usage(("unknown option " + flag).c_str());
        }
    }
    bool temporary = false;
    options.dataDir = DataFolder(data, temporary);
    if (options.dataDir.empty()) return 2;
    int status = 0;
    {
        Bot bot(options);
        status = bot.Play();
    }
    std::error_code ec;
    if (temporary) std::filesystem::remove_all(options.dataDir, ec);
    return status;
}
}  // namespace

int CheckContent() {
    const std::string folder = SceneFiles::Folder();
    const auto files = SceneFiles::AllFiles();
    const auto problems = SceneFiles::Check();
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("check-content: %zu files in %s, %zu problems\n", files.size(),
                folder.empty() ? "the program" : folder.c_str(), problems.size());
    return problems.empty() ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "bot") == 0) return BotMain(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "check-content") == 0) return CheckContent();
    if (argc == 2 && std::strcmp(argv[1], "schema") == 0) {
        std::printf("%s", SceneDump::Pretty(SceneFiles::Registry().Schema()).c_str());
        return 0;
    }
    if (argc < 3 || std::strcmp(argv[1], "run") != 0) return Usage(nullptr);
    const std::string scriptPath = argv[2];
    SimOptions options;
    for (int i = 3; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--demo") {
            options.demo = true;
            continue;
        }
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
        } else if (flag == "--screen" || flag == "--window") {
            // Both names, as strut takes them, so one command line serves either program.
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(value, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0)
                return Usage((flag + " takes WIDTHxHEIGHT in pixels").c_str());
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
        if (e.line == 0)
            std::fprintf(stderr, "strut-sim: %s\n", e.message.c_str());
        else
            std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), e.line, e.message.c_str());
        return 2;
    }

    bool temporary = false;
    std::error_code ec;
    options.dataDir = DataFolder(options.dataDir, temporary);
    if (options.dataDir.empty()) return 2;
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
