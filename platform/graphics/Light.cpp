#include "platform/graphics/Light.h"
