// The twerk's panel and pose material as the level scene authors them: every piece the race
// drives named after its field and wired, a touch surface over the whole screen that draws
// nothing, two bars told apart, the hint hand, pop-ups that outlive the panel, and poses the race
// accepts at the stage.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/events/EventTwerk.h"
#include "game/events/PlayerPose.h"
#include "game/events/PoseData.h"
#include "game/events/ScreenButton.h"
#include "game/events/Touchable.h"
#include "game/flow/GameManager.h"
#include "game/runway/EventNode.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

// Keeps the panel and its race component at hand. The panel is inactive after loading, so a test
// that only inspects the wiring can leave it hidden, while one that needs the race activates it.
class TwerkPanelTest : public LevelSceneFixture {
  protected:
    TwerkPanelTest() : LevelSceneFixture("strut-twerk-panel") {}
    // The size is fixed before the scene loads, so the layout and the touch points tested below
    // share one screen: (1120, 2430) lies just inside the far corner of 1125 by 2436.
    void BeforeLoad() override { Screen::SetSize(1125, 2436); }
    void SetUp() override {
        LevelSceneFixture::SetUp();
        LevelManager* level = LevelManager::Existing();
        ASSERT_TRUE(level && level->eventTwerk);
        panel = level->eventTwerk.get();
        twerk = panel->GetComponent<EventTwerk>();
        ASSERT_NE(twerk, nullptr);
    }
    // The player stands at the stage's spot, as his walk there leaves him.
    EventNode* StandAtSpot() {
        // Only the player's link to the node is set; he isn't moved. The node is returned even if
        // there is no player, and the result is null if the scene has no node, so callers assert
        // on it.
        auto* node = engine.FindObjectOfType<EventNode>();
        PlayerController* player = GameManager::Existing()->player.get();
        if (node && player) player->eventNode = node;
        return node;
    }
    static bool Under(const SceneObject* o, const SceneObject* parent) {
        // The test holds at any depth, so pieces may sit inside bars or other containers of the
        // panel.
        return o->transform().IsChildOf(&parent->transform());
    }
    SceneObject* panel = nullptr;
    EventTwerk* twerk = nullptr;
};

TEST_F(TwerkPanelTest, EveryPieceIsNamedAfterItsFieldAndWired) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(twerk->twerkingEvent) << "nothing runs until the level manager shows it";
    // The pieces have different component types, so the table stores them as their common base. An
    // unset field gives null and is reported by name in the loop.
    const std::pair<const char*, const Component*> pieces[] = {
        {"playerRootImage", twerk->playerRootImage.get()},
        {"playerRootHandle", twerk->playerRootHandle.get()},
        {"screenButton", twerk->screenButton.get()},
        {"playerProgressRect", twerk->playerProgressRect.get()},
        {"playerProgressFill", twerk->playerProgressFill.get()},
        {"rivalProgressRect", twerk->rivalProgressRect.get()},
        {"rivalProgressFill", twerk->rivalProgressFill.get()},
        {"tutorialHand", twerk->tutorialHand.get()},
    };
    for (const auto& [name, piece] : pieces) {
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_EQ(piece->gameObject().name, name);
        EXPECT_TRUE(Under(&piece->gameObject(), panel)) << name;
    }
    // The pop-ups are scene objects and not components, and their parent rule is the opposite one,
    // so they get a loop of their own.
    for (const auto& [name, popUp] : {std::pair{"celebrationPopUp", twerk->celebrationPopUp},
                                      std::pair{"failedPopUp", twerk->failedPopUp}}) {
        ASSERT_TRUE(popUp) << name;
        EXPECT_EQ(popUp->name, name);
        EXPECT_FALSE(popUp->activeSelf()) << name;
        EXPECT_FALSE(Under(popUp.get(), panel)) << name << " must outlive the hidden panel";
    }
    // The extra parentheses are needed: the preprocessor would otherwise split the braced value at
    // its commas and hand the macro too many arguments.
    EXPECT_EQ(twerk->progressOffset, (Vector3{-120, 100, 0}));

    // The hint hand says what to do.
    bool hint = false;
    // The panel is hidden, so the true argument is needed to reach inactive children. One matching
    // text is enough, whatever other labels the hand has.
    for (Text* t : twerk->tutorialHand->gameObject().GetComponentsInChildren<Text>(true))
        hint = hint || t->text == "Drag up and down!";
    EXPECT_TRUE(hint);
}

TEST_F(TwerkPanelTest, TheBarsFillFromEmptyAndAreToldApart) {
    Image* mine = twerk->playerProgressFill.get();
    Image* hers = twerk->rivalProgressFill.get();
    for (Image* fill : {mine, hers}) {
        EXPECT_EQ(fill->type, Image::Type::Filled);
        EXPECT_EQ(fill->fillAmount(), 0.f);
        // Either bar is accepted as the parent, so this shows that a fill lies in a bar but not
        // that it lies in its own.
        EXPECT_TRUE(Under(&fill->gameObject(), &twerk->playerProgressRect->gameObject()) ||
                    Under(&fill->gameObject(), &twerk->rivalProgressRect->gameObject()));
    }
    EXPECT_FALSE(mine->color == hers->color);
    // Each bar carries a label.
    for (const RectTransform* bar :
         {twerk->playerProgressRect.get(), twerk->rivalProgressRect.get()}) {
        // Labels are collected with inactive children included, because this test never shows the
        // panel.
        auto labels = bar->gameObject().GetComponentsInChildren<Text>(true);
        ASSERT_FALSE(labels.empty()) << bar->gameObject().name;
        EXPECT_FALSE(labels.front()->text.empty());
    }
}

TEST_F(TwerkPanelTest, TheWholeScreenIsAnInvisibleTouchSurface) {
    // The player is linked to the spot before the panel is activated, so the race finds its stage
    // when it starts.
    ASSERT_NE(StandAtSpot(), nullptr);
    panel->SetActive(true);
    ASSERT_TRUE(panel->activeSelf());
    SceneObject& surface = twerk->screenButton->gameObject();
    // The touch comes from this component alone. With no image or text on the object there is
    // nothing to draw, yet it can still be hit.
    EXPECT_NE(surface.GetComponent<Touchable>(), nullptr);
    EXPECT_EQ(surface.GetComponent<Image>(), nullptr);
    EXPECT_EQ(surface.GetComponent<Text>(), nullptr);
    // Every corner and the middle, over the bars and the hand: the touch reaches the button.
    for (Vector2 at : {Vector2{5, 5}, Vector2{1120, 5}, Vector2{5, 2430}, Vector2{1120, 2430},
                       Vector2{562, 1218}}) {
        auto hits = EventSystem::RaycastAll(at);
        ASSERT_FALSE(hits.empty()) << at.x << "," << at.y;
        // The first hit is the one that receives the touch. A bar or hand that took touches and
        // lay above the surface would come first here, and taps on it would be lost to the race.
        EXPECT_EQ(hits.front().gameObject, &surface) << at.x << "," << at.y;
    }
}

TEST_F(TwerkPanelTest, TheStageCarriesPosesTheRaceAccepts) {
    EventNode* node = StandAtSpot();
    ASSERT_NE(node, nullptr);
    auto* data = node->gameObject().GetComponent<PoseData>();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->twerkPoses.size(), 2u);
    for (const auto& pose : data->twerkPoses)
        ASSERT_EQ(pose->transform().childCount(), static_cast<size_t>(PoseData::kPoseChildren));
    // Child 1 is the pose's root. World heights are used, not local ones, because they are
    // compared further down with the hips of the player's rig, which has another parent.
    const float low = data->twerkPoses[0]->transform().GetChild(1)->position().y;
    const float high = data->twerkPoses[1]->transform().GetChild(1)->position().y;
    EXPECT_LT(low, high) << "index 0 with the hips low";
    ASSERT_TRUE(data->rivalPoser);
    ASSERT_TRUE(data->rivalPoser->rootNode);

    // Standing at the spot, the race takes them without a complaint.
    PlayerController* player = GameManager::Existing()->player.get();
    ASSERT_NE(player, nullptr);
    // Lines logged while the scene loaded are dropped, so that only what the race says from its
    // activation on is searched.
    Log::Clear();
    panel->SetActive(true);
    engine.Step(1.f / 60);
    EXPECT_TRUE(twerk->twerkingEvent);
    // Every line is searched, whatever its level, so even a plain message naming the race would
    // fail the test.
    for (const auto& line : Log::Lines())
        EXPECT_EQ(line.text.find("EventTwerk"), std::string::npos) << line.text;
    // The pointers must be identical: the race has to drive the player's own rig and the stage's
    // rival, not copies of them.
    EXPECT_EQ(twerk->playerPose.get(), player->pose.get());
    EXPECT_EQ(twerk->rivalPose.get(), data->rivalPoser.get());
    const float hips = player->pose->rootNode->transform().position().y;
    // After one frame the hips lie strictly between the two poses, for example at 0.8 between 0.6
    // and 1.0, so the player starts at neither end and has room to move both ways.
    EXPECT_GT(hips, low);
    EXPECT_LT(hips, high);
}

}  // namespace
