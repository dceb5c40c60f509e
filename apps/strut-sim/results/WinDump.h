#pragma once
// The win screen as a script sees it, for the dump's "win" entry; null when the scene has none.
#include "platform/storage/Json.h"

class Engine;

namespace ResultDumps {
Json Win(Engine& engine);
}  // namespace ResultDumps
