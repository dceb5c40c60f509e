#include "game/events/EventLauncher.h"
