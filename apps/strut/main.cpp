// strut: the game in a window.
//
//   strut [--sound] [--window WxH] [--verbose] [--quit-after SECONDS]
//   strut --script FILE [--screenshot DIR] [--window WxH]   a strut-sim script, drawn; a PNG
//                                                          DIR/shot-NN.png at each dump
//   strut --bench SECONDS [--sound] [--window WxH]          a bot plays the levels, drawn; prints
//                                                          what the runway and each event cost
//
// --sound turns the game's sound switch on for the run (for a bench too, through every launch
// the bot makes). --screen WxH is another name for --window WxH, the one strut-sim takes for
// the same size.
// The game says once what it runs on, then echoes only warnings and errors; --verbose echoes every
// log line. With no service keys in the settings it plays on the local demo (ServiceConfig).
// F5 in the window reads the scene files again (content/, in the checkout) and rebuilds each
// screen made from one in place, so a designer sees a change to a layout at once.
// --quit-after ends the game once its own clock has run that many seconds (0: after the first
// frame), for measuring a start and for checking what a launch prints.
//
// Where no window can be had the game says so in one line and exits 1; a scripted run then
// draws offscreen instead, so screenshots need no display at all.
#include <GLFW/glfw3.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/strut-sim/Bot.h"
#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/SimSession.h"
#include "apps/strut/Console.h"
#include "content/ContentFiles.h"
#include "content/GameScenes.h"
#include "content/SceneFiles.h"
#include "game/flow/AdaptQuality.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundSwitch.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneFile.h"
#include "platform/storage/Settings.h"
#include "render/FrameRenderer.h"
#include "render/GlfwDisplay.h"
#include "render/OffscreenDisplay.h"
#include "render/Screenshot.h"
#include "render/SoundDevice.h"
#include "services/ServiceConfig.h"

// The GL driver frees some of its own memory only when it is unloaded at exit, after which its
// allocations can no longer be told from ours. The game therefore runs without the leak check;
// the address and undefined-behaviour checks stay on.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();

// A frame longer than this (a stall, a debugger) is played as this long, so the game does not
// leap ahead.
constexpr double kMaxFrameSeconds = 0.1;
// Scripted and offscreen runs draw at this size unless --window says otherwise: the phone's
// aspect, small enough for a software renderer.
constexpr int kOffscreenWidth = 540, kOffscreenHeight = 1170;

struct Options {
    bool sound = false;
    bool verbose = false;
    double quitAfter = -1;  // game seconds; < 0: until the window closes
    std::string script, screenshotDir;
    double benchSeconds = 0;
    int width = 0, height = 0;
};

int Usage(const std::string& why) {
    std::fprintf(stderr, "strut: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: strut [--sound] [--window WxH] [--verbose] [--quit-after SECONDS]\n"
                 "       strut --script FILE [--screenshot DIR] [--window WxH]\n"
                 "       strut --bench SECONDS [--sound] [--window WxH]\n"
                 "       (--screen WxH is the same as --window WxH, as strut-sim names it)\n");
    return 2;
}

bool Parse(int argc, char** argv, Options& o, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--sound") {
            o.sound = true;
            continue;
        }
        if (flag == "--verbose") {
            o.verbose = true;
            continue;
        }
        if (flag != "--script" && flag != "--screenshot" && flag != "--bench" &&
            flag != "--window" && flag != "--screen" && flag != "--quit-after") {
            why = "unknown option " + flag;
            return false;
        }
        if (i + 1 >= argc) {
            why = "missing the value of " + flag;
            return false;
        }
        const std::string value = argv[++i];
        if (flag == "--script") {
            o.script = value;
        } else if (flag == "--screenshot") {
            o.screenshotDir = value;
        } else if (flag == "--quit-after") {
            char* end = nullptr;
            o.quitAfter = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end || !(o.quitAfter >= 0) || o.quitAfter > 3600) {
                why = "--quit-after takes a number of seconds from 0 to 3600";
                return false;
            }
        } else if (flag == "--bench") {
            char* end = nullptr;
            o.benchSeconds = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end || !(o.benchSeconds > 0) || o.benchSeconds > 3600) {
                why = "--bench takes a number of seconds from 0 to 3600";
                return false;
            }
        } else {
            char tail = 0;
            if (std::sscanf(value.c_str(), "%dx%d%c", &o.width, &o.height, &tail) != 2 ||
                o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
                why = flag + " takes WIDTHxHEIGHT in pixels";
                return false;
            }
        }
    }
    if (!o.screenshotDir.empty() && o.script.empty()) {
        why = "--screenshot needs a --script to run";
        return false;
    }
    if (!o.script.empty() && o.benchSeconds > 0) {
        why = "--script and --bench do not go together";
        return false;
    }
    return true;
}

// The game's fonts, models and icons sit beside the program (the build copies them there).
std::string DataFolder(const char* name) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(name) : (self.parent_path() / name).string();
}

// Hands the heap's free pages back to the system. Loading the art (a decoded picture, a parsed
// model) and the software renderer's per-frame work free many megabytes that the allocator
// would otherwise keep resident; a fraction of a millisecond every couple of seconds keeps the
// game's own memory to what it holds.
void ReturnFreedMemory() {
    malloc_trim(0);
}
constexpr long kFramesBetweenTrims = 120;

// A fresh data folder for a scripted run, so the same script draws the same pictures; removed
// afterwards.
class TemporaryData {
  public:
    bool Make() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "strut-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return false;
        path_ = pattern;
        ::setenv("STRUT_DATA_DIR", path_.c_str(), 1);
        return true;
    }
    ~TemporaryData() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

int RunScript(const Options& o) {
    std::vector<SimCommand> script;
    try {
        script = SimScript::Load(o.script);
    } catch (const SimError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", o.script.c_str(), e.line, e.message.c_str());
        return 2;
    }
    std::error_code ec;
    if (!o.screenshotDir.empty()) {
        std::filesystem::create_directories(o.screenshotDir, ec);
        if (!std::filesystem::is_directory(o.screenshotDir)) {
            std::fprintf(stderr, "strut: cannot make the folder %s\n", o.screenshotDir.c_str());
            return 2;
        }
    }
    auto window = std::make_unique<GlfwDisplay>();
    window->SetResizable(false);
    std::unique_ptr<Display> display = std::move(window);
    const int w = o.width ? o.width : kOffscreenWidth, h = o.height ? o.height : kOffscreenHeight;
    if (!display->Open("Strut", w, h)) {
        const std::string why = display->error();
        display = std::make_unique<OffscreenDisplay>();
        if (!display->Open("Strut", w, h)) {
            std::fprintf(stderr, "strut: no display: %s; offscreen: %s\n", why.c_str(),
                         display->error().c_str());
            return 1;
        }
        std::fprintf(stderr, "strut: drawing offscreen (no window: %s)\n", why.c_str());
    }
    TemporaryData data;
    if (!data.Make()) {
        std::fprintf(stderr, "strut: cannot make a temporary data folder\n");
        return 2;
    }
    FrameRenderer renderer;
    if (!renderer.Init(DataFolder("fonts"), DataFolder("models"), DataFolder("icons"))) {
        std::fprintf(stderr, "strut: the renderer does not start (see the log)\n");
        return 1;
    }
    display->PollEvents();
    SimOptions options;
    options.dataDir = data.path();
    options.screenWidth = display->width();
    options.screenHeight = display->height();
    int shot = 0;
    bool written = true;
    options.onDump = [&](Engine& engine) {
        display->PollEvents();
        renderer.Draw(engine, display->width(), display->height());
        if (!o.screenshotDir.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "shot-%02d.png", ++shot);
            const std::string path = (std::filesystem::path(o.screenshotDir) / name).string();
            written = Screenshot::SavePng(path, display->width(), display->height()) && written;
        }
        display->Present();
    };
    int status = 0;
    {
        SimSession session(options);
        try {
            session.Run(script);
        } catch (const SimError& e) {
            std::fprintf(stderr, "%s:%d: %s\n", o.script.c_str(), e.line, e.message.c_str());
            status = 2;
        }
    }
    if (!written) {
        std::fprintf(stderr, "strut: a screenshot could not be written\n");
        status = status ? status : 1;
    }
    return status;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// A line of /proc/self/status in megabytes ("RssAnon", say), or -1 where there is none.
double StatusMegabytes(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    double kb = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::atof(line + n + 1);
    std::fclose(f);
    return kb < 0 ? -1 : kb / 1024.0;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// What the screen shows, for the figures: an event's panel, the runway while the run is on, or
// the menus between.
const char* StretchOf() {
    auto shown = [](const Ref<SceneObject>& o) {
        return o && o->activeInHierarchy() && !o->isDestroyPending();
    };
    if (LevelManager* lm = LevelManager::Existing()) {
        if (shown(lm->eventDance)) return "dancing";
        if (shown(lm->eventSing)) return "singing";
        if (shown(lm->eventPose)) return "photoshoot";
        if (shown(lm->eventTwerk)) return "twerking";
    }
    if (GameManager* gm = GameManager::Existing(); gm && gm->playing) return "runway";
    return "menus";
}

struct Stretch {
    // Wall seconds in the game's step and the bot's look at the screen, in building the frame,
    // and in presenting it (where the software renderer rasterises).
    double wall = 0, cpu = 0, game = 0, draw = 0, present = 0;
    long drawCalls = 0;
    double triangles = 0;
    double scale = 0;  // the scene's share of the screen, summed over the frames
    std::vector<float> frameMs;
};

double Median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The bot plays the levels from the first, as a player would through the pointer, with every
// frame drawn; the figures are kept apart for the runway, each event and the menus.
int RunBench(const Options& o) {
    GlfwDisplay display;
    display.SetResizable(false);
    const int w = o.width ? o.width : 720, h = o.height ? o.height : 1280;
    if (!display.Open("Strut", w, h)) {
        std::fprintf(stderr, "strut: no display: %s\n", display.error().c_str());
        return 1;
    }
    display.SetVsync(false);
    FrameRenderer renderer;
    if (!renderer.Init(DataFolder("fonts"), DataFolder("models"), DataFolder("icons"))) {
        std::fprintf(stderr, "strut: the renderer does not start (see the log)\n");
        return 1;
    }
    ReturnFreedMemory();
    // A measured run plays on a fresh data folder: it must not touch the player's save.
    TemporaryData data;
    if (!data.Make()) {
        std::fprintf(stderr, "strut: cannot make a temporary data folder\n");
        return 2;
    }
    display.PollEvents();
    // With --sound the music and effects play as they would for a player with the switch on,
    // so the figures include mixing and streaming them.
    SoundDevice sound(DataFolder("sounds"));

    std::map<std::string, Stretch> stretches;
    double firstFrame = -1, start = 0, startCpu = 0, lastWall = 0, lastCpu = 0;
    long frames = 0;
    int levels = 0;
    BotOptions bot;
    bot.firstLevel = 1;
    bot.lastLevel = 1000;
    bot.dataDir = data.path();
    bot.screenWidth = display.width();
    bot.screenHeight = display.height();
    bot.out = [&](const std::string& line) {
        if (line.find("\"summary\"") == std::string::npos) ++levels;
    };
    double lastEnd = 0;
    bot.onFrame = [&](Engine& engine) {
        const double begin = display.Now();
        display.PollEvents();
        renderer.Draw(engine, display.width(), display.height());
        if (o.sound) {
            // Each of the bot's runs is a fresh launch, which turns the switch off again.
            if (!SoundSwitch::IsOn()) SoundSwitch::TurnOnForThisRun();
            sound.Update(false);
        }
        const double drawn = display.Now();
        display.Present();
        const double now = display.Now(), cpu = ProcessCpuSeconds();
        if (firstFrame < 0) {
            firstFrame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart)
                    .count();
            start = lastWall = lastEnd = now;
            startCpu = lastCpu = cpu;
            return true;
        }
        Stretch& s = stretches[StretchOf()];
        s.game += begin - lastEnd;
        s.draw += drawn - begin;
        s.present += now - drawn;
        lastEnd = now;
        s.wall += now - lastWall;
        s.cpu += cpu - lastCpu;
        s.drawCalls += renderer.sceneDrawCalls();
        s.triangles += static_cast<double>(renderer.sceneTriangles());
        s.scale += renderer.drawnScale();
        // The game steps a fixed 1/60 s a frame so every run plays the same; its adaptive
        // quality is fed the rate the screen really shows instead, as in the window.
        if (AdaptQuality* quality = engine.FindObjectOfType<AdaptQuality>()) {
            if (quality->enabled()) quality->SetEnabled(false);
            quality->Observe(static_cast<float>(1 / std::max(now - lastWall, 1e-6)));
        }
        s.frameMs.push_back(static_cast<float>((now - lastWall) * 1000));
        if (frames % kFramesBetweenTrims == 0) ReturnFreedMemory();
        lastWall = now;
        lastCpu = cpu;
        ++frames;
        return !display.ShouldClose() && now - start < o.benchSeconds;
    };
    {
        Bot player(bot);
        player.Play();
    }
    const double wall = lastWall - start, cpu = lastCpu - startCpu;
    for (const char* name : {"runway", "twerking", "photoshoot", "dancing", "singing", "menus"}) {
        const auto it = stretches.find(name);
        if (it == stretches.end() || it->second.frameMs.empty()) {
            std::printf("strut bench: %-10s not reached\n", name);
            continue;
        }
        const Stretch& s = it->second;
        const auto n = static_cast<double>(s.frameMs.size());
        std::printf(
            "strut bench: %-10s %5zu frames: %6.1f frames per second (median frame %.2f ms), "
            "%.2f ms CPU per frame (game %.2f, draw %.2f, present %.2f ms wall), %.0f scene draw "
            "calls and %.0fk triangles per frame, the scene at %.0f%% of the screen\n",
            name, s.frameMs.size(), n / s.wall, Median(s.frameMs), s.cpu / n * 1000,
            s.game / n * 1000, s.draw / n * 1000, s.present / n * 1000,
            static_cast<double>(s.drawCalls) / n, s.triangles / n / 1000, s.scale / n * 100);
    }
    const long n = frames > 0 ? frames : 1;
    std::printf(
        "strut bench: %dx%d, %d levels, %ld frames in %.2f s: %.1f frames per second, %.2f ms "
        "CPU per frame, peak memory %.1f MB (at the end %.1f MB allocated, %.1f MB of mapped "
        "libraries and files), first frame %.0f ms after start\n",
        display.width(), display.height(), levels, frames, wall, frames / std::max(wall, 1e-9),
        cpu / n * 1000, PeakMegabytes(), StatusMegabytes("RssAnon"), StatusMegabytes("RssFile"),
        firstFrame * 1000);
    return 0;
}

// The lines that say what the game runs on, once its first frame is on the screen.
void SayWhatItRunsOn(const Options& o, const GlfwDisplay& display) {
    Console::RunsOn r;
    r.display = Console::DisplayName(display.width(), display.height());
    r.renderer = Console::RendererName();
    r.sound = SoundSwitch::IsOn()
                  ? "OpenAL, the default output, opened at the first clip; the sound switch is on"
                  : "OpenAL, the default output; quiet until the sound switch on the home screen "
                    "is on (--sound turns it on for this run)";
    r.dataFolder = Application::persistentDataPath();
    r.demo = ServiceConfig::demo();
    r.settingsFile = Settings::filePath();
    for (const std::string& line : Console::Lines(r)) std::fprintf(stderr, "%s\n", line.c_str());
    if (!o.verbose) std::fprintf(stderr, "strut: --verbose shows every log line\n");
}

// The reload key, read from the window whose context the display made current: once a press.
bool ReloadKeyPressed(bool& wasDown) {
    GLFWwindow* window = glfwGetCurrentContext();
    const bool down = window && glfwGetKey(window, GLFW_KEY_F5) == GLFW_PRESS;
    const bool pressed = down && !wasDown;
    wasDown = down;
    return pressed;
}

// The game in the window until it closes.
int RunGame(const Options& o) {
    // A player's console keeps to what a person should act on; the log keeps every line.
    Log::SetEchoLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
    GlfwDisplay display;
    if (!display.Open("Strut", o.width, o.height)) {
        std::fprintf(
            stderr,
            "strut: no display: %s (strut --script FILE --screenshot DIR draws offscreen)\n",
            display.error().c_str());
        return 1;
    }
    FrameRenderer renderer;
    if (!renderer.Init(DataFolder("fonts"), DataFolder("models"), DataFolder("icons"))) {
        std::fprintf(stderr, "strut: the renderer does not start (see the log)\n");
        return 1;
    }
    SoundDevice sound(DataFolder("sounds"));  // opens at the first sound there is to hear
    ReturnFreedMemory();
    display.PollEvents();
    Random::InitState(static_cast<int>(std::time(nullptr)));
    // No keys configured: every offer works on the local network's test advertisements.
    ServiceConfig::StartDemoUnlessConfigured();
    auto engine = std::make_unique<Engine>();
    GameScenes::Launch(*engine);
    if (o.sound) SoundSwitch::TurnOnForThisRun();

    double last = display.Now();
    long frames = 0;
    bool reloadDown = false;
    while (!display.ShouldClose()) {
        display.PollEvents();
        if (ReloadKeyPressed(reloadDown)) {
            // The catalogue, the test levels and the palette first: what is built from them
            // next (the next load) sees the new values; a refused file keeps the old ones.
            const int refused = ContentFiles::ReloadAll();
            const int rebuilt = SceneFiles::Library().ReloadInPlace(*engine);
            std::fprintf(
                stderr,
                "strut: F5: %d screen(s) rebuilt from %s; content files read again from "
                "%s, %d refused (kept as they were)\n",
                rebuilt,
                SceneFiles::Folder().empty() ? "the built-in copies" : SceneFiles::Folder().c_str(),
                ContentFiles::Folder().c_str(), refused);
        }
        const double now = display.Now();
        double dt = now - last;
        last = now;
        if (frames == 0 || dt <= 0) dt = 1.0 / 60;
        if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
        engine->Step(static_cast<float>(dt));
        renderer.Draw(*engine, display.width(), display.height());
        sound.Update(false);  // the game's own volume: its sound switch decides
        display.Present();
        if (++frames % kFramesBetweenTrims == 0) ReturnFreedMemory();
        if (frames == 1) {
            if (o.verbose) {
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - kProcessStart)
                                      .count();
                std::fprintf(stderr, "strut: first frame %.0f ms after start\n", ms);
            }
            SayWhatItRunsOn(o, display);
        }
        if (o.quitAfter >= 0 && Time::unscaledTimeAsDouble() >= o.quitAfter) break;
    }
    engine.reset();  // the game's goodbye while the context is still there
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string why;
    if (!Parse(argc, argv, options, why)) return Usage(why);
    if (options.quitAfter >= 0 && (!options.script.empty() || options.benchSeconds > 0))
        return Usage("--quit-after is for the game in its window, not --script or --bench");
    if (!options.script.empty()) return RunScript(options);
    if (options.benchSeconds > 0) return RunBench(options);
    return RunGame(options);
}
