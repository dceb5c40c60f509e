#pragma once
// What the lose screen shows a script, for the dump's "lose" object; null when the scene has no
// lose screen.
#include "platform/storage/Json.h"

class Engine;

namespace LoseDump {
Json Build(Engine& engine);
}  // namespace LoseDump
