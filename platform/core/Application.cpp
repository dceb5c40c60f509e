/*
 * Holds the process-wide platform, frame rate and quit state in one function-local static, and
 * defines the storage of Time::s. Data folders are worked out from the environment on each call,
 * so a changed variable takes effect at once. Quit records the request, then passes it to the
 * current engine if there is one.
 */
#include "platform/core/Application.h"

#include <cstdlib>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

Time::State Time::s;

namespace {
struct AppState {
    RuntimePlatform platform =
#ifdef __EMSCRIPTEN__
        RuntimePlatform::WebGL;
#else
        RuntimePlatform::LinuxEditor;
#endif
    int targetFrameRate = -1;
    bool quitting = false;
};
AppState& App() {
    static AppState a;
    return a;
}

#ifndef __EMSCRIPTEN__
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return v && *v ? std::string(v) : fallback;
}
#endif

std::string DefaultDataFolder() {
    if (const char* over = std::getenv("STRUT_DATA_DIR"); over && *over) return over;
#ifdef __EMSCRIPTEN__
    // The page mounts its IndexedDB-backed folder here.
    return "/persistent/Strut";
#else
    std::string home = EnvOr("HOME", ".");
    // HOME=/home/u without XDG_DATA_HOME gives /home/u/.local/share/Strut; without HOME the path
    // is relative to the working directory.
    return EnvOr("XDG_DATA_HOME", home + "/.local/share") + "/Strut";
#endif
}
}  // namespace

RuntimePlatform Application::platform() {
    return App().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    App().platform = p;
}
bool Application::isEditor() {
    auto p = App().platform;
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::OSXEditor;
}
bool Application::isMobilePlatform() {
    auto p = App().platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer ||
           p == RuntimePlatform::WebGL;
}
std::string Application::dataPath() {
    return DefaultDataFolder();
}
std::string Application::persistentDataPath() {
    return DefaultDataFolder();
}
int Application::targetFrameRate() {
    return App().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    App().targetFrameRate = fps;
}

void Application::Quit() {
    if (App().quitting) return;
    // Set before the hooks run, so a Quit called from OnApplicationQuit returns at the check
    // above.
    App().quitting = true;
    if (Engine* engine = Engine::CurrentOrNull()) engine->SendApplicationQuit();
}
bool Application::isQuitting() {
    return App().quitting;
}

void Application::ResetProcessState() {
    App() = AppState{};
    Time::s = Time::State{};
}
