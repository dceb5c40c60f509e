#include "platform/Light.h"
