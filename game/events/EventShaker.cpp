#include "game/events/EventShaker.h"
