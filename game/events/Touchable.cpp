/*
 * Reports the component as a raycast target whatever its state.
 */
#include "game/events/Touchable.h"

bool Touchable::IsRaycastTarget() const {
    return true;
}
