#include "events/EventLauncher.h"
