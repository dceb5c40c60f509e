#pragma once
// The lose screen on a small runway: the runway fixture's player and managers, an event spot with
// its rival, the win menu, an ad manager over a recording SDK whose events the test raises, and a
// lose screen with every part it animates. Reloads are counted by the wipes the game manager
// spawns (each one would load the scene again).
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdManager.h"
#include "game/flow/ScreenTransition.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/EventNode.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/ads/AdTestSupport.h"
#include "tests/game/runway/PlayerFixture.h"

namespace losetest {

class LoseTest : public runwaytest::RunwayTest {
  protected:
    void SetUp() override {
        RunwayTest::SetUp();
        auto fake = std::make_unique<adtest::FakeAdSdk>();
        sdk = fake.get();
        AdMediationService::Install(std::move(fake));
        Settings::SetString("AdSdkKey", adtest::MakeKey());
        Settings::SetString("AdAndroidRewardedUnit", "AR");
    }

    void Build(int levelIndex = 3) {
        GameData::level = levelIndex;
        BuildScene();
        Engine& e = *engine;
        game->screenTransition =
            Template{"wipe", [this](SceneObject& root) {
                         ++reloads;
                         // Counted, not played: the scene stays.
                         root.AddComponent<ScreenTransition>()->SetEnabled(false);
                     }};
        ads = e.CreateObject("AdManager")->AddComponent<AdManager>();
        sdk->FinishInit();
        sdk->rewardedReady = true;

        SceneObject* node = e.CreateObject("eventNode");
        auto* spot = node->AddComponent<EventNode>();
        spot->randomEvent = false;
        spot->specialEventType = SpecialEvent::Dancing;
        auto* rival = e.CreateObject("rival")->AddComponent<RivalController>();
        spot->rival = rival;
        p.controller->eventNode = spot;
        game->rival = rival;

        UIManager* ui = UIManager::Instance.get();
        SceneObject* canvas = &ui->gameObject();
        SceneObject* winObj = SceneObject::Create("winMenu", &canvas->transform());
        winObj->SetActive(false);
        win = winObj->AddComponent<WinBonusController>();
        ui->winMenu = win;
        BuildScreen(*canvas);
        ui->loseMenu = lose;
        Frames(1);
    }

    // Every part the screen animates, named after its field, the buttons bound as authored.
    void BuildScreen(SceneObject& canvas) {
        SceneObject* root = SceneObject::Create("loseMenu", &canvas.transform());
        root->SetActive(false);
        lose = root->AddComponent<LoseController>();
        auto part = [](SceneObject* parent, const char* name) {
            SceneObject* o = SceneObject::Create(name, &parent->transform());
            o->AddComponent<RectTransform>();
            return o;
        };
        lose->overlay = overlay = part(root, "overlay")->AddComponent<Image>();
        overlay->color = kTint;
        lose->FailTextTransform = part(root, "FailTextTransform")->GetComponent<RectTransform>();
        lose->ElasticCurve = AnimationCurve::Linear(0, 0, 1, 1);
        SceneObject* group = part(root, "rvGroup");
        lose->rvGroup = group->AddComponent<CanvasGroup>();
        SceneObject* box = part(group, "continueBoxRect");
        lose->continueBoxRect = box->GetComponent<RectTransform>();
        lose->popinCurve = AnimationCurve::Linear(0, 0, 1, 1);
        lose->countdownCircle = ring = part(box, "countdownCircle")->AddComponent<Image>();
        ring->type = Image::Type::Filled;
        lose->countdownText = label = part(box, "countdownText")->AddComponent<Text>();
        for (Ref<SceneObject>* offer : {&lose->bribeText, &lose->reviveText}) {
            *offer = part(box, offer == &lose->bribeText ? "bribeText" : "reviveText");
            (*offer)->SetActive(false);
        }
        const Ref<LoseController> screen(lose);
        lose->rvButton = rv = part(box, "rvButton")->AddComponent<Button>();
        rv->onClick.AddListener([screen] { screen->Revive(); });
        lose->noThanksButton = decline = part(root, "noThanksButton")->AddComponent<Button>();
        decline->onClick.AddListener([screen] { screen->NoThanks(); });
        lose->noThanksText = declineText =
            part(&decline->gameObject(), "noThanksText")->AddComponent<Text>();
        declineText->color = kDeclineInk;
    }

    // The runway's own way in: the judges' finish with at most one garment (the bribe), or a lost
    // event (the revive); both open the screen 2.5 s and 4 s after they start.
    void LoseAtTheJudges() {
        p.controller->PutOnWearable(Item::Wig);
        p.controller->StartCoroutine(p.controller->Finish());
        Seconds(2.52f);
    }
    void LoseTheEvent() {
        game->playing = true;
        level->DoIncorrectPerformance();
        Seconds(4.02f);
    }

    // Steps of 1/50 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 50 + 0.5f)); }

  public:
    // The advertisement's end as the SDK reports it: sat out, closed early, or never shown.
    void Rewarded() {
        sdk->Rewarded.OnAdReceivedRewardEvent.Raise("AR", AdReward{}, AdInfo{});
        sdk->Rewarded.OnAdHiddenEvent.Raise("AR", AdInfo{});
    }
    void ClosedEarly() { sdk->Rewarded.OnAdHiddenEvent.Raise("AR", AdInfo{}); }
    void DisplayFailed() {
        sdk->Rewarded.OnAdDisplayFailedEvent.Raise("AR", AdErrorInfo{-23, "display failed"},
                                                   AdInfo{});
    }

  protected:
    int RunTriggers() const {
        return p.anim->TriggerCount("MaleRun") + p.anim->TriggerCount("DragRun");
    }
    bool ButtonsLive() const { return rv->enabled() && decline->enabled(); }
    bool ButtonsOff() const { return !rv->enabled() && !decline->enabled(); }

    static constexpr Color kTint{0.1f, 0.02f, 0.14f, 0};
    static constexpr Color kDeclineInk{0.9f, 0.9f, 1, 0};

    adtest::FakeAdSdk* sdk = nullptr;
    AdManager* ads = nullptr;
    WinBonusController* win = nullptr;
    LoseController* lose = nullptr;
    Image* overlay = nullptr;
    Image* ring = nullptr;
    Text* label = nullptr;
    Button* rv = nullptr;
    Button* decline = nullptr;
    Text* declineText = nullptr;
    int reloads = 0;
};

}  // namespace losetest
