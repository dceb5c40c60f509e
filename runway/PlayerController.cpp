#include "runway/PlayerController.h"

// The outfit-dependent choice of run lands with the player's movement; until then the run has
// no animation to pick.
void PlayerController::DoRunningAnimation() {}
