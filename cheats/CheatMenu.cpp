#include "cheats/CheatMenu.h"
