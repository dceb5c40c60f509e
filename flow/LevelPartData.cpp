#include "flow/LevelPartData.h"
