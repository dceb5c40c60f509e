// strut-web: the game on a web page (Emscripten, WebGL 2).
//
// The page (shell.html) holds the canvas; page.js mounts the saved folder from the browser's
// IndexedDB before the game starts and writes it back after every save. Once the game runs,
// `strut.dump()` in the page returns what strut-sim's `dump` would print, for tests and for
// looking at a player's state in the browser's console; `?sound` in the address turns the sound
// switch on for that visit, as the window's --sound does. As in the window, the console says once
// what the game runs on and then shows only warnings and errors (`?verbose` shows every log line),
// and a visit whose settings hold no service keys plays on the local demo (ServiceConfig).
// A hidden tab is the engine's application pause (page.js calls strut_pause): no frame runs, the
// sound is suspended, and the game plays on from where it stood when the tab is shown again.
// page.js hears whether a level is being played (the screen is kept awake then).
// `?level=N` is a tester's switch: a new game that starts at level N (the event of that level on
// its stage), past the tutorial, on a folder of its own that is never written back, so a shared
// link cannot change a player's progress.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "apps/strut-sim/StateDump.h"
#include "apps/strut/Console.h"
#include "content/GameScenes.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundSwitch.h"
#include "game/state/GameData.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/graphics/RenderPipeline.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Settings.h"
#include "render/FrameRenderer.h"
#include "render/SoundDevice.h"
#include "render/web/WebDisplay.h"
#include "services/LocalHaptics.h"
#include "services/ServiceConfig.h"

namespace {
// A frame longer than this (a tab in the background, a stall) is played as this long, so the
// game does not leap ahead.
constexpr double kMaxFrameSeconds = 0.1;
// Pulse lengths for the phone's motor: a pop is felt, a peek barely.
constexpr int kPopMs = 20, kPeekMs = 8;

struct Page {
    WebDisplay display;
    FrameRenderer renderer;
    SoundDevice sound{"/sounds"};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<StateDump> dump;
    std::string lastDump;
    bool hearClips = false;
    double last = 0;
    long frames = 0;
    bool levelRuns = false;  // as page.js last heard it
    // Milliseconds spent so far in the game's step and in issuing its frame's drawing (the
    // page's timing split: the rest of a frame is the browser's, compositing and waiting on
    // WebGL).
    double stepMs = 0, drawMs = 0;
};
Page* page = nullptr;

void Frame() {
    Page& p = *page;
    if (p.engine->applicationPaused()) return;
    p.display.PollEvents();
    const double now = p.display.Now();
    double dt = now - p.last;
    p.last = now;
    if (p.frames == 0 || dt <= 0) dt = 1.0 / 60;
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    const double t0 = emscripten_get_now();
    p.engine->Step(static_cast<float>(dt));
    const double t1 = emscripten_get_now();
    p.renderer.Draw(*p.engine, p.display.width(), p.display.height());
    const double t2 = emscripten_get_now();
    p.stepMs += t1 - t0;
    p.drawMs += t2 - t1;
    p.sound.Update(false);  // the game's own volume: its sound switch decides
    const GameManager* gm = GameManager::Existing();
    const bool runs = gm && gm->playing;
    if (runs != p.levelRuns) {
        p.levelRuns = runs;
        EM_ASM({ Module.strutLevelRuns($0); }, runs ? 1 : 0);
    }
    if (p.frames++ == 0) {
        EM_ASM({ Module.strutFirstFrame(); });
        Console::RunsOn r;
        r.display = "canvas " + std::to_string(p.display.width()) + "x" +
                    std::to_string(p.display.height());
        r.renderer = Console::RendererName();
        r.sound = SoundSwitch::IsOn()
                      ? "Web Audio, heard from the first touch (the sound switch is on)"
                      : "Web Audio; quiet until the sound switch on the home screen is on "
                        "(?sound turns it on for this visit)";
        r.dataFolder = Application::persistentDataPath() + " (the browser's IndexedDB)";
        r.demo = ServiceConfig::demo();
        r.settingsFile = Settings::filePath();
        for (const std::string& line : Console::Lines(r)) std::printf("%s\n", line.c_str());
    }
}

bool Listening() {
    return EM_ASM_INT({ return Module.strutHearClips(); }) != 0;
}

bool Verbose() {
    return EM_ASM_INT({ return Module.strutVerbose(); }) != 0;
}

// The tester's level from the address, or -1 (page.js has checked it is a whole number).
int TestLevel() {
    return EM_ASM_INT({ return Module.strutTestLevel(); });
}
}  // namespace

extern "C" {
// The running game's state as one JSON line (the page's `strut.dump()`). The text stays valid
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* strut_dump() {
    if (!page || !page->engine) return "null";
    page->lastDump = page->dump->Dump(page->engine.get());
    return page->lastDump.c_str();
}
EMSCRIPTEN_KEEPALIVE double strut_frames() {
    return page ? static_cast<double>(page->frames) : 0;
}
// The 3D scene's share of the screen's resolution as the last frame drew it: the adaptive
// quality's render scale, held by the renderer to FrameRenderer::kLowestScale and up.
EMSCRIPTEN_KEEPALIVE double strut_render_scale() {
    return page ? page->renderer.drawnScale() : 1;
}
// Milliseconds so far in the game's step (0) and in issuing its drawing (1).
EMSCRIPTEN_KEEPALIVE double strut_frame_ms(int part) {
    if (!page) return 0;
    return part == 0 ? page->stepMs : page->drawMs;
}
// The render scale the adaptive quality asks for (it may ask for less than is drawn).
EMSCRIPTEN_KEEPALIVE double strut_asked_render_scale() {
    return RenderPipeline::renderScale();
}
// The tab hidden (1) or shown again (0). The frame after the pause is timed from the moment the
// game came back, so the time away is not played.
EMSCRIPTEN_KEEPALIVE void strut_pause(int paused) {
    if (!page || !page->engine) return;
    page->engine->SendApplicationPause(paused != 0);
    page->last = page->display.Now();
}
// 1 while a level is being played (from the end of its intro to the finish or a lost event).
EMSCRIPTEN_KEEPALIVE int strut_level_runs() {
    return page && page->levelRuns ? 1 : 0;
}
}

int main() {
    // Every [info] line would be a warning in the browser's console; those wait for ?verbose.
    Log::SetEchoLevel(Verbose() ? LogLevel::Info : LogLevel::Warning);
    page = new Page();  // lives as long as the page: the browser calls the frame after main returns
    if (!page->display.Open("Strut", 0, 0)) {
        Log::Error("strut-web: " + page->display.error());
        // The player is told what to do about it; the console has the display's own words.
        EM_ASM({
            Module.strutFailed('This browser cannot draw the game: it has no WebGL 2. Try ' +
                               'another browser, or turn on its hardware acceleration.');
        });
        return 1;
    }
    if (!page->renderer.Init("/fonts", "/models", "/icons")) {
        EM_ASM({ Module.strutFailed('The game could not start its renderer.'); });
        return 1;
    }
    // The saved folder lives in memory until page.js writes it back to IndexedDB.
    AtomicFile::SetOnWritten([](const std::string&) { EM_ASM({ Module.strutFlush(); }); });
    LocalHaptics::SetMotor(
        [](const std::string& pulse) { emscripten_vibrate(pulse == "pop" ? kPopMs : kPeekMs); });
    page->hearClips = Listening();
    // A browser keeps a page's sound suspended until the player touches it; the first release
    // opens the device and wakes it, so the sound switch, on now or flipped later, is heard.
    page->display.SetOnFirstGesture([] {
        page->sound.Open();
        EM_ASM({ Module.strutWakeSound(); });
    });
    page->display.PollEvents();
    page->dump = std::make_unique<StateDump>(Application::persistentDataPath());
    Random::InitState(static_cast<int>(std::time(nullptr)));
    ServiceConfig::StartDemoUnlessConfigured();
    if (const int level = TestLevel(); level >= 0) {
        // The boot sequence loads the game once a process; loaded here first, it finds it done
        // and plays this one.
        GameData::Initialize();
        GameData::level = level;
        GameData::SaveGameData();
        // Past the first-time tutorial too: the tester came for the level.
        Settings::SetInt("tut", 1);
        Log::Warning("strut-web: a tester's game at level " + std::to_string(level) +
                     " (?level), not saved");
    }
    page->engine = std::make_unique<Engine>();
    GameScenes::Launch(*page->engine);
    if (page->hearClips) SoundSwitch::TurnOnForThisRun();
    page->last = page->display.Now();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
