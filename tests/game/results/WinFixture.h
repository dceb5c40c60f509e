#pragma once
// The level scene's win screen as the game builds it, on a canvas with the HUD, a main camera,
// a small apparel catalogue of the test's own, and an ad manager over a recording SDK whose
// outcomes the test raises. Home is scene 1, an empty scene, so leaving the screen shows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/UiKit.h"
#include "content/results/IngameController.h"
#include "content/results/WinBonusController.h"
#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/ApparelManager.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "tests/game/ads/AdTestSupport.h"
#include "tests/support/ProcessTest.h"

namespace wintest {

constexpr float kDt = 1.f / 60;

class WinTest : public GameProcessTest {
  protected:
    WinTest() : GameProcessTest("strut-win-test") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        GameManager::autoStartGame = false;
        Services::localAnalytics()->SetWriteFile(false);
        GameData::saveFilePath = GameData::SaveFilePathFor();
        auto fake = std::make_unique<adtest::FakeAdSdk>();
        sdk = fake.get();
        AdMediationService::Install(std::move(fake));
        Settings::SetString("AdSdkKey", adtest::MakeKey());
        Settings::SetString("AdAndroidInterstitialUnit", "AI");
        Settings::SetString("AdAndroidRewardedUnit", "AR");
        Settings::SetString("AdIosInterstitialUnit", "II");
        Settings::SetString("AdIosRewardedUnit", "IR");
        engine = std::make_unique<Engine>();
        engine->RegisterScene(1, "Home", [](Engine& e) { e.CreateObject("home"); });
    }
    void TearDown() override {
        engine.reset();
        GameProcessTest::TearDown();
    }

    // Pieces per slot, in the order hair, makeup, top, skirt, heel.
    void Build(std::array<int, 5> pieces = {3, 3, 3, 3, 3}, bool withAds = true) {
        engine->BeginConstruction();
        SceneObject* cam = engine->CreateObject("MainCamera");
        cam->tag = "MainCamera";
        mainCamera = cam->AddComponent<Camera>();
        if (withAds) {
            ads = engine->CreateObject("AdManager")->AddComponent<AdManager>();
            sdk->FinishInit();
            sdk->rewardedReady = sdk->interstitialReady = true;
        }
        auto* catalogue = engine->CreateObject("ApparelManager")->AddComponent<ApparelManager>();
        ApparelData* slots[] = {&catalogue->hairData, &catalogue->makeupData, &catalogue->topData,
                                &catalogue->skirtData, &catalogue->heelData};
        const char* keys[] = {"hair", "makeup", "top", "skirt", "heel"};
        for (int s = 0; s < 5; ++s)
            for (int i = 0; i < pieces[s]; ++i)
                slots[s]->ui.push_back(std::string(keys[s]) + std::to_string(i));
        SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
        ui = canvas->AddComponent<UIManager>();
        hud = BuildHud(*canvas);
        ui->ingameMenu = hud;
        win = BuildWinScreen(*canvas);
        ui->winMenu = win;
        engine->EndConstruction();
        Frames(1);
    }

    // The next level's scene in the same process: the statics and the saved state carry over.
    void NextScene(std::array<int, 5> pieces = {3, 3, 3, 3, 3}) {
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->RegisterScene(1, "Home", [](Engine& e) { e.CreateObject("home"); });
        Build(pieces);
    }

    // What the finish does.
    void Open() {
        win->ResetUI();
        win->Show();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // From the show to the reward offer with nothing pending: intro 0.3 s, count 0.5 s.
    void ToOffer() { Seconds(1.f); }

    // The rewarded advertisement ends: earned (sat out) or closed early.
    void FinishRewarded(bool earned) {
        if (earned) sdk->Rewarded.OnAdReceivedRewardEvent.Raise("u", AdReward{}, AdInfo{});
        sdk->Rewarded.OnAdHiddenEvent.Raise("u", AdInfo{});
    }
    void CloseInterstitial() { sdk->Interstitial.OnAdHiddenEvent.Raise("u", AdInfo{}); }

    static bool Live(const Ref<Button>& b) {
        return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
    }
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
    template <class T>
    static bool Shown(const Ref<T>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    // The saved record's gems and level, as a fresh launch would read them.
    static std::pair<int32_t, int32_t> Saved() {
        const int32_t gems = GameData::gems, level = GameData::level;
        GameData::LoadGameData();
        std::pair<int32_t, int32_t> saved{GameData::gems, GameData::level};
        GameData::gems = gems;
        GameData::level = level;
        return saved;
    }
    std::vector<std::string> AdOutcomes() const {
        std::vector<std::string> out;
        for (const AdManager::Request& r : AdManager::requests())
            out.push_back(r.kind + " " + r.placement + " " + r.outcome);
        return out;
    }

    std::unique_ptr<Engine> engine;
    adtest::FakeAdSdk* sdk = nullptr;
    AdManager* ads = nullptr;
    Camera* mainCamera = nullptr;
    UIManager* ui = nullptr;
    IngameController* hud = nullptr;
    WinBonusController* win = nullptr;
};

}  // namespace wintest
