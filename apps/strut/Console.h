#pragma once
#include <string>
#include <vector>

// What the window's game says on its console once it is up: a few lines of what it runs on, so a
// player sees at a glance where it draws, where it saves and whether the outside services are
// the local demo. The log then echoes only what a person should act on (warnings and errors)
// unless --verbose asks for every line.
namespace Console {
struct RunsOn {
    std::string display;     // the windowing system and the window's size
    std::string renderer;    // the OpenGL ES driver
    std::string sound;       // the output device and whether the clips are heard
    std::string dataFolder;  // where the save and the settings live
    bool demo = false;       // the services run on the local demo
    std::string settingsFile;
};
std::vector<std::string> Lines(const RunsOn& r);
// The current context's renderer and version, as the driver names them.
std::string RendererName();
// The windowing system the window opened on (X11 or Wayland, with the display's name).
std::string DisplayName(int width, int height);
}  // namespace Console
