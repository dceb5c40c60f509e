#include "game/flow/LevelPartData.h"
