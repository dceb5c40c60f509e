/*
 * Checks the HUD shown during a level, both as a freshly built widget tree and inside a loaded
 * level scene. The first two tests put the HUD or its level bar on a bare canvas and read names,
 * flags and rectangles straight from the objects. The last two load the level through LoadLevel,
 * which leaves it waiting for the start tap, and then cast rays or step frames to see how the HUD
 * behaves there. Positions are compared through world rectangles, so a change to the layout can
 * fail a test even when the wiring is intact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/UiKit.h"
#include "content/results/IngameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

namespace {

class HudContentTest : public GameProcessTest {
  protected:
    HudContentTest() : GameProcessTest("strut-hud-content-test") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        // Switched off before a test loads a scene, so analytics raised while a level runs are not
        // written to a file.
        Services::localAnalytics()->SetWriteFile(false);
    }
    // The first level's scene, waiting for the start tap.
    IngameController* LoadLevel() {
        // The flag is static and outlives a scene, so it is set before the load; left true by
        // earlier code, it would start the level at once.
        GameManager::autoStartGame = false;
        GameScenes::Register(engine);
        engine.LoadSceneImmediately(3);
        for (int i = 0; i < 3; ++i) engine.Step(1.f / 60);
        // The result can be null when the scene has no HUD, so callers assert on it before using
        // it.
        return UIManager::Instance->ingameMenu.get();
    }
    static Vector2 Centre(const SceneObject& obj) {
        Rect r = obj.GetComponent<RectTransform>()->GetWorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    Engine engine;
};

// An empty reference yields "(none)", so a widget left unwired fails as a readable name mismatch
// instead of a null dereference.
template <class T>
std::string NameOf(const Ref<T>& r) {
    return r ? r->gameObject().name : "(none)";
}
// For a Ref to a SceneObject this plain function wins over the template, as its name is read from
// the object itself and not through a component.
std::string NameOf(const Ref<SceneObject>& r) {
    return r ? r->name : "(none)";
}

TEST_F(HudContentTest, EveryWidgetIsNamedAfterItsFieldAndNothingCatchesATap) {
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    IngameController* hud = BuildHud(*canvas);
    EXPECT_EQ(hud->gameObject().name, "ingameMenu");
    EXPECT_EQ(NameOf(hud->eventText), "eventText");
    EXPECT_EQ(NameOf(hud->eventButtonText), "eventButtonText");
    EXPECT_EQ(NameOf(hud->dragMeter), "dragMeter");
    EXPECT_EQ(NameOf(hud->dragMeterBackground), "dragMeterBackground");
    EXPECT_EQ(NameOf(hud->gemCounter), "gemCounter");
    EXPECT_EQ(NameOf(hud->gemCounterText), "gemCounterText");
    EXPECT_EQ(NameOf(hud->gemHolder), "gemHolder");
    EXPECT_EQ(NameOf(hud->gemAnimEndPosition), "gemAnimEndPosition");
    // The icon is a template and not an object in the scene, so its name is read directly and the
    // tap check below needs an instantiated copy.
    EXPECT_EQ(hud->gemIcon.name, "gemIcon");
    EXPECT_EQ(hud->dragMeter->type, Image::Type::Filled);

    auto* progress = hud->gameObject().GetComponentInChildren<LevelProgress>(true);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->gameObject().name, "levelProgress");
    EXPECT_EQ(NameOf(progress->progressDots), "progressDots");
    // The order matters: entry 0 must be the label named "level1", entry 4 the one named "level5".
    const std::vector<Ref<Text>*> labels = {&progress->level1, &progress->level2, &progress->level3,
                                            &progress->level4, &progress->level5};
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(NameOf(*labels[i]), "level" + std::to_string(i + 1));

    SceneObject* icon = engine.Instantiate(hud->gemIcon);
    for (SceneObject* root : {&hud->gameObject(), icon}) {
        for (Image* image : root->GetComponentsInChildren<Image>(true))
            EXPECT_FALSE(image->raycastTarget) << image->gameObject().name;
        for (Text* text : root->GetComponentsInChildren<Text>(true))
            EXPECT_FALSE(text->raycastTarget) << text->gameObject().name;
    }
}

TEST_F(HudContentTest, TheLevelDotsSitWhereTheFillsFall) {
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    LevelProgress* progress = BuildLevelProgress(*canvas);
    // Dots are measured against this rectangle, so the result does not depend on canvas size. With
    // a bar at x 100 and 400 wide, a dot at x 140 and 40 wide spans 0.1 to 0.2 with its middle at
    // 0.15.
    Rect bar = progress->progressDots->gameObject().GetComponent<RectTransform>()->GetWorldRect();
    // Each dot's left edge, middle and right edge as fractions of the bar.
    struct Span {
        float left, middle, right;
    };
    std::vector<Span> dots;
    for (int i = 1; i <= 5; ++i) {
        Transform* dot = progress->transform().Find("dot" + std::to_string(i));
        ASSERT_NE(dot, nullptr);
        Rect r = dot->gameObject().GetComponent<RectTransform>()->GetWorldRect();
        dots.push_back({(r.x - bar.x) / bar.width, (r.x + r.width / 2 - bar.x) / bar.width,
                        (r.x + r.width - bar.x) / bar.width});
    }
    // The fill once a dot's level is won covers that dot's middle and stops short of the next dot.
    const std::vector<float> won = {0.135f, 0.335f, 0.535f, 0.735f, 1};
    for (size_t i = 0; i < dots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(won[i], dots[i].middle);
        // The fifth dot has no neighbour to stop short of; its fill of 1 is the whole bar.
        if (i + 1 < dots.size()) {
            EXPECT_LT(won[i], dots[i + 1].left);
        }
    }
}

TEST_F(HudContentTest, InTheLevelTheStartControlStaysTappableOverTheHud) {
    IngameController* hud = LoadLevel();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(engine.Find("startControl"));
    auto* progress = hud->gameObject().GetComponentInChildren<LevelProgress>();
    ASSERT_NE(progress, nullptr);
    // The manager must point at the very bar found under the HUD, not at a second copy.
    EXPECT_EQ(UIManager::Instance->levelProgress.get(), &progress->gameObject());
    for (SceneObject* over :
         {hud->gemCounter.get(), &progress->gameObject(), hud->dragMeterBackground.get()}) {
        SCOPED_TRACE(over->name);
        std::vector<RaycastResult> hits = EventSystem::RaycastAll(Centre(*over));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject->name, "startControl");
        // Stricter than the check on the front hit: a HUD part lying beneath the start control
        // would still be in the list and fail here.
        for (const RaycastResult& hit : hits)
            EXPECT_FALSE(hit.gameObject->transform().IsChildOf(&hud->transform()));
    }
}

TEST_F(HudContentTest, AFlyingGemLandsOnTheCountersGemPicture) {
    IngameController* hud = LoadLevel();
    ASSERT_NE(hud, nullptr);
    // The count is static, so the test compares with its value beforehand and does not assume
    // zero.
    const int before = GameData::gems;
    hud->ReceiveGemAnimation();
    // Half a second of frames, by which time the flight must have ended and the gem been counted.
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);
    ASSERT_EQ(hud->listOfGems.size(), 1u);
    SceneObject* icon = hud->listOfGems[0].get();
    Transform* picture = hud->gemCounter->transform().Find("gemCounterIcon");
    ASSERT_NE(picture, nullptr);
    const Vector2 landed = Centre(*icon), target = Centre(picture->gameObject());
    // Both centres are world positions, and one unit of slack on each axis absorbs rounding in the
    // tween.
    EXPECT_NEAR(landed.x, target.x, 1);
    EXPECT_NEAR(landed.y, target.y, 1);
    EXPECT_EQ(GameData::gems, before + 1);
    EXPECT_EQ(hud->gemCounterText->text, std::to_string(before + 1));
}

}  // namespace
