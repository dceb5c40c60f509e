#include "events/EventShaker.h"
