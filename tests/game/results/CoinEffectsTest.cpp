// The win screen's coin displays: balance labels set from anywhere, and the fountain's burst of
// coins flying from one element to another.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/boot/GameProcess.h"
#include "game/results/CoinCounter.h"
#include "game/results/CoinFountain.h"
#include "game/results/CoinParticle.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "tests/support/FreshEngineTest.h"

namespace {

// The engine steps and the clock in Landings both use this length, which is what keeps the
// recorded times in line with engine time.
constexpr float kDt = 1.f / 60;

class CoinTest : public FreshEngineTest {
  protected:
    CoinCounter* Counter(const std::string& name) {
        SceneObject* obj = engine->CreateObject(name);
        auto* counter = obj->AddComponent<CoinCounter>();
        counter->coinText = obj->AddComponent<Text>();
        // A dash is no balance, so a label that was never written can be told from one that was
        // set.
        counter->coinText->text = "-";
        return counter;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kDt);
    }
};

// Notes where each coin was in the last moment of its life, after the frame's tweens ran.
class Landings : public Component {
  public:
    Transform* fountain = nullptr;
    // Raised before the coins are looked at, so a coin that ends in the third frame is noted at
    // 3/60 s, not 2/60 s.
    float clock = 0;
    struct Landing {
        Vector3 at;
        float time;
    };
    std::map<SceneObject*, Landing> landed;
    void LateUpdate() override {
        clock += kDt;
        // A coin marked for destruction is still among the children here, which is the last chance
        // to read its position. The map keeps the first record for a coin, since emplace does not
        // overwrite.
        for (Transform* child : fountain->children())
            if (child->gameObject().isDestroyPending())
                landed.emplace(&child->gameObject(), Landing{child->position(), clock});
    }
};

TEST_F(CoinTest, UpdateCoinsDirtySetsEveryRegisteredCounter) {
    CoinCounter::UpdateCoinsDirty(5);  // none registered: nothing to do, nothing breaks
    CoinCounter* a = Counter("a");
    CoinCounter* b = Counter("b");
    CoinCounter::UpdateCoinsDirty(7);
    EXPECT_EQ(a->coinText->text, "-") << "a counter registers on its first frame";
    Frames(1);
    CoinCounter::UpdateCoinsDirty(1234);
    EXPECT_EQ(a->coinText->text, "1234");
    EXPECT_EQ(b->coinText->text, "1234");
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(CoinCounter::current.size(), 2u);
    EXPECT_EQ(CoinCounter::current[0].get(), a);

    engine->Destroy(&a->gameObject());
    // The destroy is carried out during this frame; the list is checked only afterwards.
    Frames(1);
    EXPECT_EQ(CoinCounter::current.size(), 1u) << "a destroyed counter leaves the list";
    CoinCounter::UpdateCoinsDirty(99);
    EXPECT_EQ(b->coinText->text, "99");
}

TEST_F(CoinTest, FountainWithoutATemplateSpawnsNothing) {
    SceneObject* obj = engine->CreateObject("fountain");
    // The fountain bursts when it is switched on, so it stays off until its fields are set.
    obj->SetActive(false);
    auto* fountain = obj->AddComponent<CoinFountain>();
    fountain->Origin = engine->CreateObject("from");
    fountain->Target = engine->CreateObject("to");
    obj->SetActive(true);
    Frames(2);
    EXPECT_EQ(obj->transform().childCount(), 0u);
}

TEST_F(CoinTest, EveryCoinOfABurstEndsExactlyOnTheTarget) {
    // A fixed seed makes the random part of the burst repeat from run to run, so the checks on its
    // spread do not hang on luck.
    Random::InitState(7);
    SceneObject* obj = engine->CreateObject("fountain");
    obj->SetActive(false);
    auto* fountain = obj->AddComponent<CoinFountain>();
    SceneObject* from = engine->CreateObject("from");
    from->transform().SetPosition({100, 200, 0});
    SceneObject* to = engine->CreateObject("to");
    const Vector3 target{520, 930, 0};
    to->transform().SetPosition(target);
    fountain->Origin = from;
    fountain->Target = to;
    fountain->CoinTemplate =
        Template{"coin", [](SceneObject& coin) { coin.AddComponent<CoinParticle>(); }};
    // The recorder exists before the fountain is switched on, so its clock starts at 0 together
    // with the burst.
    auto* landings = engine->CreateObject("landings")->AddComponent<Landings>();
    landings->fountain = &obj->transform();

    obj->SetActive(true);
    ASSERT_EQ(obj->transform().childCount(), 20u);
    for (Transform* coin : obj->transform().children()) {
        EXPECT_EQ(coin->position(), (Vector3{100, 200, 0}));
        const Vector3 fan = coin->gameObject().GetComponent<CoinParticle>()->FanOut;
        EXPECT_EQ(fan.z, 0);
        // The fan-out lies in the plane with a length from 50 to 200; the small margin covers
        // rounding in the square root.
        EXPECT_GE(fan.Magnitude(), 50 - 1e-3f);
        EXPECT_LE(fan.Magnitude(), 200 + 1e-3f);
        EXPECT_EQ(coin->gameObject().GetComponent<CoinParticle>()->Target, target);
    }
    Frames(60);
    EXPECT_EQ(obj->transform().childCount(), 0u) << "every coin is gone within a second";
    ASSERT_EQ(landings->landed.size(), 20u);
    std::set<float> times;
    for (const auto& [coin, landing] : landings->landed) {
        // Compared exactly: a coin that stopped a step short of the target would fail.
        EXPECT_EQ(landing.at, target);
        // The first frame of the coin only starts its flight.
        EXPECT_GE(landing.time, 0.5f);
        // Three frames of slack give 0.9 + 0.05 = 0.95 s, still inside the 60 frames run above.
        EXPECT_LE(landing.time, 0.9f + 3 * kDt);
        times.insert(landing.time);
    }
    // The set drops equal times, so its size is the number of different landing moments among the
    // 20 coins.
    EXPECT_GT(times.size(), 3u) << "the coins land at different times";

    // Shown again: another burst.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(obj->transform().childCount(), 20u);
}

}  // namespace
