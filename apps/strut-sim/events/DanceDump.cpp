/*
 * Answers null for the dance entry, whatever the engine holds.
 */
#include "apps/strut-sim/events/EventDumps.h"

Json EventDumps::Dance(Engine&) { return nullptr; }
