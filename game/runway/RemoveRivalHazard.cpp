/*
 * Destroys an object that enters this trigger volume, provided it carries the "RivalHazard" tag.
 */
#include "game/runway/RemoveRivalHazard.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

void RemoveRivalHazard::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("RivalHazard")) engine().Destroy(&other.gameObject());
}
