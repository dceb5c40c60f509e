#pragma once
// What each event shows a script while it runs, for the dump's "events" object: one builder per
// event, each in its own file. A builder reads null when its event is not in the scene.
#include "platform/storage/Json.h"

class Engine;

namespace EventDumps {
Json Dance(Engine& engine);
Json Sing(Engine& engine);
Json Pose(Engine& engine);
Json Twerk(Engine& engine);
}  // namespace EventDumps
