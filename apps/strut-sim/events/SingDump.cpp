/*
 * Answers this event's dump with JSON null, whatever state the engine is in.
 */
#include "apps/strut-sim/events/EventDumps.h"

Json EventDumps::Sing(Engine&) { return nullptr; }
