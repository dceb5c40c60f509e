#include "events/PoseData.h"
