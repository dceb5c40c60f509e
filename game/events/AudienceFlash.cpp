/*
 * Plays a particle effect at random intervals. Start finds the effect and schedules the first
 * DoAudienceFlash, and each flash schedules its own successor; when no effect is found, Start
 * leaves the chain unstarted.
 */
#include "game/events/AudienceFlash.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/ParticleSystem.h"

void AudienceFlash::Start() {
    flash = gameObject().GetComponent<ParticleSystem>();
    if (!flash) {
        Log::Warning("AudienceFlash '" + gameObject().name + "' has no particle effect to flash");
        return;
    }
    ScheduleNext();
}

void AudienceFlash::DoAudienceFlash() {
    if (ParticleSystem* effect = flash.get()) effect->Play();
    ScheduleNext();
}

void AudienceFlash::ScheduleNext() {
    Invoke("DoAudienceFlash", Random::Range(1.f, 7.f), [this] { DoAudienceFlash(); });
}
