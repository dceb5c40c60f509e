#pragma once
#include "game/events/PieceCountMeter.h"

// The piece-count timing meter as the event object's shaker: all its play is the meter's.
class EventShaker : public PieceCountMeter {};
