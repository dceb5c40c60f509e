/*
 * Spawns a burst of coins whenever the component is enabled and hands each one its fan-out offset
 * and target position; the coin's own CoinParticle does the flying from there.
 */
#include "game/results/CoinFountain.h"

#include "game/results/CoinParticle.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

void CoinFountain::OnEnable() {
    SpawnCoins(kBurst);
}

void CoinFountain::SpawnCoins(int amount) {
    if (!CoinTemplate) return;
    if (amount <= 0) return;
    if (!Origin) Log::Warning("CoinFountain: no Origin; the coins start at the fountain");
    if (!Target) Log::Warning("CoinFountain: no Target; the coins fall back to the fountain");
    for (int i = 0; i < amount; ++i) {
        const Vector3 from = Origin ? Origin->transform().position() : transform().position();
        SceneObject* coin = engine().Instantiate(CoinTemplate, from, Quaternion::Identity());
        coin->transform().SetParent(&transform(), true);
        const Vector2 p = Random::insideUnitCircle();
        const Vector3 dir{p.x, p.y, 0};
        // The length is 50 units plus 150 times the random point's distance from the centre: a
        // distance of 0.5 gives 125, the rim 200.
        const Vector3 fanOut = dir * 150.f + dir.Normalized() * 50.f;
        const Vector3 to = Target ? Target->transform().position() : transform().position();
        CoinParticle* particle = coin->GetComponent<CoinParticle>();
        if (!particle) {
            // Nothing would ever fly it home or remove it.
            Log::Warning("CoinFountain: coin '" + coin->name + "' has no CoinParticle; removed");
            engine().Destroy(coin);
            continue;
        }
        // These must be set before the particle's Start runs, since it reads FanOut to launch the
        // first leg.
        particle->FanOut = fanOut;
        particle->Target = to;
        particle->id = i;
    }
}
