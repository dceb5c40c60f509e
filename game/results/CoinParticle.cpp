/*
 * Flies a coin in two chained tweens: Start eases it out by FanOut, and that tween's completion
 * calls Dive, which eases it into Target and then destroys the coin.
 */
#include "game/results/CoinParticle.h"

#include "game/tween/EventTween.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

void CoinParticle::Start() {
    const Vector3 start = transform().position();
    const Vector3 fanOut = FanOut;
    const Vector3 fanPos = start + fanOut;
    Ref<CoinParticle> self(this);
    // The random part gives this leg 0.2 to 0.4 seconds, so the coins of one burst drift apart in
    // time.
    EventTween::Create()
        ->SetEase(Ease::OutCubic)
        .SetTime(0.2f + 0.2f * Random::value())
        .SetStart(0)
        .SetEnd(1)
        .SetOnUpdate([self, start, fanOut](float v, float) {
            if (self) self->transform().SetPosition(start + fanOut * v);
        })
        .SetOnComplete([self, fanPos] {
            if (self) self->Dive(fanPos);
        });
}

void CoinParticle::Dive(Vector3 fanPos) {
    // Target is read only now, so a change made during the first leg still counts; one made during
    // the dive does not.
    const Vector3 target = Target;
    const Vector3 toTarget = target - fanPos;
    Ref<CoinParticle> self(this);
    EventTween::Create()
        ->SetEase(Ease::InCubic)
        .SetTime(0.3f + 0.2f * Random::value())
        .SetStart(0)
        .SetEnd(1)
        .SetOnUpdate([self, fanPos, toTarget, target](float v, float) {
            // The last step lands on the target itself, not a rounding away from it.
            if (self) self->transform().SetPosition(v >= 1 ? target : fanPos + toTarget * v);
        })
        .SetOnComplete([self] {
            if (self) self->engine().Destroy(&self->gameObject());
        });
}
