#pragma once
#include "platform/core/Component.h"

// The event rival: the opponent who stands at a special-event spot in a random partial outfit,
// performs against the player and reacts to the result. Its outfit and its performance arrive
// with the rivals and the finish.
class RivalController : public Component {};
