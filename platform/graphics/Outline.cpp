#include "platform/graphics/Outline.h"
