// The game. There is no window or scene content yet: this runs the engine headless for a few
// seconds and says what it did, so the start command already exercises the real build.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

int main(int argc, char** argv) {
    float seconds = 3;
    if (argc > 1) seconds = static_cast<float>(std::atof(argv[1]));
    Engine engine;
    engine.RegisterScene(0, "Boot", [](Engine& e) { e.CreateObject("Boot"); });
    engine.LoadSceneImmediately(0);
    const float dt = 1.f / 60.f;
    for (float t = 0; t < seconds; t += dt) engine.Step(dt);
    std::printf("Strut: no playable scenes yet. Ran the engine headless for %.1f s (%ld frames) in scene '%s'.\n",
                static_cast<double>(Time::time()), Time::frameCount(), engine.activeScene().name.c_str());
    return 0;
}
