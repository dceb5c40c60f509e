// The result screens' decline links as the level scene builds them, tapped as a finger taps: each
// shows only its words, which fade in a moment after the offer, and takes no tap while they are
// faded out (a stray tap then would end the screen on a control the player never saw).
#include <gtest/gtest.h>

#include <functional>

#include "game/flow/GameManager.h"
#include "game/flow/ScreenTransition.h"
#include "game/flow/UIManager.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

class DeclineLinksTest : public LevelSceneFixture {
  protected:
    DeclineLinksTest() : LevelSceneFixture("strut-decline-links") {}
    void BeforeLoad() override { Screen::SetSize(1125, 2436); }

    static Vector2 Centre(const SceneObject& o) {
        return o.GetComponent<RectTransform>()->GetWorldRect().center();
    }
    // What a finger at the link's centre lands on is the link or a part of it.
    static bool FingerFinds(const SceneObject& link) {
        auto hits = EventSystem::RaycastAll(Centre(link));
        return !hits.empty() && (hits.front().gameObject == &link ||
                                 hits.front().gameObject->transform().IsChildOf(&link.transform()));
    }
    void Tap(Vector2 at) {
        Input::FeedPress(at);
        Input::FeedRelease(at);
        engine.Step(1.f / 60);
    }
};

TEST_F(DeclineLinksTest, ALinkTakesNoTapWhileItsWordsAreFadedOutAndOneOnceTheyShow) {
    struct Case {
        const char* name;
        std::function<void(UIManager&)> open;
        std::function<Button*(UIManager&)> link;
        std::function<Text*(UIManager&)> words;
    };
    const Case cases[] = {
        {"the lose screen's No thanks",
         [](UIManager& u) {
             u.loseMenu->ResetUI();
             u.loseMenu->bribeText->SetActive(true);
             u.loseMenu->Show();
         },
         [](UIManager& u) { return u.loseMenu->noThanksButton.get(); },
         [](UIManager& u) { return u.loseMenu->noThanksText.get(); }},
        {"the reward offer's No, thanks",
         [](UIManager& u) {
             u.winMenu->ResetUI();
             u.winMenu->Show();
         },
         [](UIManager& u) { return u.winMenu->bonusNoThanksButton.get(); },
         [](UIManager& u) { return u.winMenu->bonusNoThanksText.get(); }},
        {"the unlock's No, thanks",
         [](UIManager& u) {
             u.winMenu->ResetUI();
             u.winMenu->Show();
             u.winMenu->ShowUnlockOptions();
         },
         [](UIManager& u) { return u.winMenu->claimNoThanksButton.get(); },
         [](UIManager& u) { return u.winMenu->claimNoThanksText.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case comes to the level as home's start button brings it: running, no start menu
        // over the screens (a scene the previous case's decline reloaded waits for a tap).
        GameManager::autoStartGame = true;
        engine.LoadSceneImmediately(2);
        engine.Step(1.f / 60);
        UIManager* ui = UIManager::Instance.get();
        ASSERT_TRUE(ui && ui->loseMenu && ui->winMenu);
        Button* button = c.link(*ui);
        Text* words = c.words(*ui);
        ASSERT_TRUE(button && words);
        int clicks = 0;
        button->onClick.AddListener([&clicks] { ++clicks; });
        c.open(*ui);
        // Tapped once while it is shown but unseen, then on the first frame it is seen.
        bool tappedUnseen = false;
        for (int frame = 0; frame < 300 && clicks == 0; ++frame) {
            engine.Step(1.f / 60);
            const SceneObject& link = button->gameObject();
            if (!link.activeInHierarchy()) continue;
            const bool seen = words->color.a * CanvasGroup::EffectiveAlpha(words->gameObject()) > 0;
            EXPECT_EQ(FingerFinds(link), seen) << "frame " << frame;
            if (!seen && tappedUnseen) continue;
            tappedUnseen = tappedUnseen || !seen;
            Tap(Centre(link));
            EXPECT_EQ(clicks, seen ? 1 : 0) << "frame " << frame;
        }
        EXPECT_TRUE(tappedUnseen) << "the link was never shown unseen";
        EXPECT_EQ(clicks, 1) << "the link never took the tap once it showed";
        // A decline that ends the screen changes the scene behind a wipe, which lasts through
        // the next case's load: let it land first, or it would take that case's screen away.
        for (int frame = 0; frame < 600 && engine.FindObjectOfType<ScreenTransition>(); ++frame)
            engine.Step(1.f / 60);
        ASSERT_EQ(engine.FindObjectOfType<ScreenTransition>(), nullptr);
    }
}

}  // namespace
