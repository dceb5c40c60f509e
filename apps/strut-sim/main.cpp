// strut-sim: the real game, headless, driven by a script; prints one JSON line per `dump`.
//
//   strut-sim run SCRIPT [--data DIR] [--seed N] [--fps F] [--screen WxH] [--demo]
//                                                          (--window WxH alike)
//   strut-sim bot [--levels A-B] [--runs N] [--skill S] [--seed N] [--data DIR] [--memory]
//   strut-sim report [--levels A-B] [--skills LIST] [--runs N] [--seed N] [--out DIR] [--jobs N]
//                    [--timeline-seed N] [--timeline-skill S] [--timeline-levels N]
//   strut-sim analytics FILE... [--out PAGE]
//   strut-sim check-content
//   strut-sim schema
//
// check-content reads every content file (the scenes and screens through the component
// registry) and prints each problem as "content/file:line: what"; exit 1 when there is one.
// schema prints, as JSON, every component type scene files may name with its fields (kind, enum
// values, the type a reference wants) and the methods an event may call.
//
// The bot plays the game itself and prints one JSON line per level played and a summary. The
// report has it play a sweep of skills and draws one page from its lines; analytics draws one
// from the game's analytics files.
// Without --data a fresh temporary data folder is used and removed afterwards. Script mistakes
// and steps that cannot be done go to stderr with the script's line number, and exit 2.
// --demo starts each launch on the local demo configuration where the settings configure no
// outside service, as the window and the page do.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "apps/strut-sim/Bot.h"
#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/SimSession.h"
#include "apps/strut-sim/report/AnalyticsReport.h"
#include "apps/strut-sim/report/BalanceReport.h"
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
                 "       strut-sim report [--levels A-B] [--skills S,S,...|A-B/STEP] [--runs N] "
                 "[--seed N] [--out DIR] [--jobs N]\n"
                 "                        [--timeline-seed N] [--timeline-skill S] "
                 "[--timeline-levels N]\n"
                 "       strut-sim analytics FILE... [--out PAGE]\n"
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

bool Levels(const std::string& value, long& a, long& b) {
    const size_t dash = value.find('-');
    return dash != std::string::npos && Whole(value.substr(0, dash).c_str(), a, 1) &&
           Whole(value.substr(dash + 1).c_str(), b, 1) && b >= a && b <= kMaxLevel;
}

bool Skill(const std::string& value, double& s) {
    return SimScript::IsNumber(value, &s) && s >= 0 && s <= 1;
}

// "0.2,0.5,0.8" or "0.1-1/0.1" (from A to B by STEP, B included when the steps land on it).
bool Skills(const std::string& value, std::vector<double>& out) {
    out.clear();
    const size_t dash = value.find('-'), slash = value.find('/');
    if (dash != std::string::npos && slash != std::string::npos && dash < slash) {
        double a = 0, b = 0, step = 0;
        if (!Skill(value.substr(0, dash), a) ||
            !Skill(value.substr(dash + 1, slash - dash - 1), b) ||
            !SimScript::IsNumber(value.substr(slash + 1), &step) || !(step > 0) || b < a)
            return false;
        for (int i = 0; a + i * step <= b + 1e-9 && i < 1000; ++i)
            out.push_back(std::round((a + i * step) * 1000) / 1000);
        return !out.empty() && out.size() <= 100;
    }
    size_t start = 0;
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos) comma = value.size();
        double s = 0;
        if (!Skill(value.substr(start, comma - start), s)) return false;
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
        start = comma + 1;
    }
    return !out.empty() && out.size() <= 100;
}

int ReportMain(int argc, char** argv) {
    BalanceOptions options;
    options.outDir = "strut-report";
    bool timelineSeed = false;
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return Usage(("missing the value of " + flag).c_str());
        const std::string value = argv[++i];
        long n = 0, a = 0, b = 0;
        if (flag == "--levels") {
            if (!Levels(value, a, b))
                return Usage("--levels takes A-B, level numbers from 1 with A no more than B");
            options.firstLevel = static_cast<int>(a);
            options.lastLevel = static_cast<int>(b);
        } else if (flag == "--skills") {
            if (!Skills(value, options.skills))
                return Usage("--skills takes skills from 0 to 1, as S,S,... or A-B/STEP");
        } else if (flag == "--runs") {
            if (!Whole(value.c_str(), n, 1) || n > 10000)
                return Usage("--runs takes a whole number from 1 to 10000");
            options.runs = static_cast<int>(n);
        } else if (flag == "--seed" || flag == "--timeline-seed") {
            if (!Whole(value.c_str(), n, 0) || n > UINT32_MAX)
                return Usage((flag + " takes a whole number").c_str());
            (flag == "--seed" ? options.seed : options.timelineSeed) =
                static_cast<std::uint32_t>(n);
            timelineSeed |= flag == "--timeline-seed";
        } else if (flag == "--timeline-skill") {
            if (!Skill(value, options.timelineSkill))
                return Usage("--timeline-skill takes a number from 0 to 1");
        } else if (flag == "--timeline-levels") {
            if (!Whole(value.c_str(), n, 1) || n > 50)
                return Usage("--timeline-levels takes a whole number from 1 to 50");
            options.timelineLevels = static_cast<int>(n);
        } else if (flag == "--jobs") {
            if (!Whole(value.c_str(), n, 1) || n > 256)
                return Usage("--jobs takes a whole number from 1 to 256");
            options.jobs = static_cast<int>(n);
        } else if (flag == "--out") {
            options.outDir = value;
        } else {
            return Usage(("unknown option " + flag).c_str());
        }
    }
    if (!timelineSeed) options.timelineSeed = options.seed;
    return BalanceReport::Run(options);
}

int AnalyticsMain(int argc, char** argv) {
    std::vector<std::string> files;
    std::string page = "analytics-report.html";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out") {
            if (i + 1 >= argc) return Usage("missing the value of --out");
            page = argv[++i];
        } else if (arg == "--") {
            for (++i; i < argc; ++i) files.push_back(argv[i]);
        } else if (arg.starts_with("--")) {
            return Usage(("unknown option " + arg).c_str());
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return Usage("analytics takes one or more analytics.jsonl files");
    return AnalyticsReport::Run(files, page);
}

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
    if (argc >= 2 && std::strcmp(argv[1], "report") == 0) return ReportMain(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "analytics") == 0) return AnalyticsMain(argc, argv);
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
