#pragma once
// What the developer menu shows a script, for the dump's "cheat" object (never the access code);
// null when the scene has no menu.
#include "platform/storage/Json.h"

class Engine;

namespace CheatDump {
Json Build(Engine& engine);
}  // namespace CheatDump
