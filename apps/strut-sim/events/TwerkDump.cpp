/*
 * Answers this event's dump with JSON null and leaves the engine unread.
 */
#include "apps/strut-sim/events/EventDumps.h"

Json EventDumps::Twerk(Engine&) { return nullptr; }
