#pragma once
// The home scene as the game builds it (scene 1: the dressed model, the home panel with its shop
// bar, the HUD's gem counter, the home camera), with an ad manager that survives scene loads over
// a recording SDK whose outcomes the test raises. Scene 2 is an empty level scene, so a start
// shows as a scene change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/shop/HomeScene.h"
#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/shop/HomeController.h"
#include "game/shop/HomeManager.h"
#include "game/shop/ShopItem.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/LocalAnalytics.h"
#include "services/LocalHaptics.h"
#include "services/Services.h"
#include "tests/game/ads/AdTestSupport.h"
#include "tests/support/ProcessTest.h"

namespace hometest {

constexpr float kDt = 1.f / 60;

class HomeTest : public GameProcessTest {
  protected:
    HomeTest() : GameProcessTest("strut-home-test") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        Services::localAnalytics()->SetWriteFile(false);
        GameData::saveFilePath = GameData::SaveFilePathFor();
        GameData::level = 3;
        FixClock(1'800'000'000);
        auto fake = std::make_unique<adtest::FakeAdSdk>();
        sdk = fake.get();
        AdMediationService::Install(std::move(fake));
        Settings::SetString("AdSdkKey", adtest::MakeKey());
        Settings::SetString("AdAndroidRewardedUnit", "AR");
        Settings::SetString("AdIosRewardedUnit", "IR");
        engine = std::make_unique<Engine>();
        engine->RegisterScene(1, "Home", BuildHomeScene);
        engine->RegisterScene(2, "Level", [](Engine& e) { e.CreateObject("level"); });
    }
    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    // Loads home (after the save is as the test wants it) and runs its first frames.
    void Launch(bool withAds = true) {
        if (withAds) {
            SceneObject* a = engine->CreateObject("AdManager");
            engine->DontDestroyOnLoad(a);
            ads = a->AddComponent<AdManager>();
            sdk->FinishInit();
            sdk->rewardedReady = true;
        }
        engine->LoadSceneImmediately(1);
        Frames(2);
        home = UIManager::Instance->homeMenu.get();
        ASSERT_NE(home, nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    ShopItem* Entry(const std::string& slot, int piece) {
        SceneObject* o = engine->Find(slot + "Item" + std::to_string(piece));
        return o ? o->GetComponent<ShopItem>() : nullptr;
    }
    // A tap on an entry's button, as its click does.
    void Tap(ShopItem* entry) {
        ASSERT_NE(entry, nullptr);
        entry->gameObject().GetComponent<Button>()->Press();
        Frames(1);
    }
    void FinishRewarded(bool earned) {
        if (earned) sdk->Rewarded.OnAdReceivedRewardEvent.Raise("u", AdReward{}, AdInfo{});
        sdk->Rewarded.OnAdHiddenEvent.Raise("u", AdInfo{});
        Frames(1);
    }
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
    template <class T>
    static bool Shown(const Ref<T>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    float CamY() const { return HomeManager::Instance->cam->transform().position().y; }
    // The saved record as a fresh launch reads it.
    static GameDataState Saved() {
        const GameDataState now = GameData::state;
        GameData::LoadGameData();
        GameDataState saved = GameData::state;
        GameData::state = now;
        return saved;
    }
    size_t Pops() const { return Services::localHaptics()->pulses().size(); }

    std::unique_ptr<Engine> engine;
    adtest::FakeAdSdk* sdk = nullptr;
    AdManager* ads = nullptr;
    HomeController* home = nullptr;
};

}  // namespace hometest
