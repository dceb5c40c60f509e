#include "game/events/PoseData.h"
