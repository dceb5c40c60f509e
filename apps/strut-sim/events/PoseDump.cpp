#include "apps/strut-sim/events/EventDumps.h"

Json EventDumps::Pose(Engine&) {
    return nullptr;
}
