#pragma once
// Shared by the engine's own source files (objects, scenes, scheduled calls, routines) and the
// engine modules (physics): not for game code.
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine_detail {

// Frame times arrive as floats: five frames of 0.02 s sum to a hair under 0.1 s. Waits and
// scheduled calls count as due within this margin so they land on the frame designers expect.
constexpr double kTimeEpsilon = 1e-5;

// OnDestroy hooks may spawn objects while a scene goes away; those go too, for this many rounds.
constexpr int kUnloadRounds = 8;

// A failing hook is logged and the frame goes on, as one broken component must not stop the
// game.
template <class F>
void Guarded(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of '" +
                   (c ? c->gameObject().name : "?") + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + hook + " of '" +
                   (c ? c->gameObject().name : "?") + "'");
    }
}

}  // namespace engine_detail
