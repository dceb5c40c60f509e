// The dance panel as the level scene builds it: the meter's objects named after its fields and
// under the panel, the red zones filling from each end of the half-dial, the needle turning about
// the dial's centre, and the button's click reaching the meter.
#include <gtest/gtest.h>

#include <string>

#include "game/events/EventDance.h"
#include "game/events/PopUpText.h"
#include "game/runway/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

// Every test starts from a freshly loaded level scene with the panel still inactive, so the meter
// can be read as it was built until a test activates it.
class DancePanelTest : public LevelSceneFixture {
  protected:
    DancePanelTest() : LevelSceneFixture("strut-dance-panel") {}
    // The base SetUp has to run first, because the level manager is looked up straight after it. A
    // fatal assertion here also keeps the test body from running, so the tests may use both
    // pointers without checking them.
    void SetUp() override {
        LevelSceneFixture::SetUp();
        level = LevelManager::Existing();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->eventDance);
        dance = level->eventDance->GetComponent<EventDance>();
        ASSERT_NE(dance, nullptr);
    }
    LevelManager* level = nullptr;
    EventDance* dance = nullptr;
};

TEST_F(DancePanelTest, TheMetersObjectsAreNamedAfterItsFieldsAndLieOnThePanel) {
    SceneObject& panel = *level->eventDance;
    EXPECT_FALSE(panel.activeSelf());
    // An unset field becomes a null entry instead of being dereferenced here, so the loop can fail
    // with the name of the missing piece.
    const std::pair<const char*, SceneObject*> fields[] = {
        {"needlePointerTransform",
         dance->needlePointerTransform ? &dance->needlePointerTransform->gameObject() : nullptr},
        {"eventButton", dance->eventButton ? &dance->eventButton->gameObject() : nullptr},
        {"launcherImage", dance->launcherImage ? &dance->launcherImage->gameObject() : nullptr},
        {"redFillLeft", dance->redFillLeft ? &dance->redFillLeft->gameObject() : nullptr},
        {"redFillRight", dance->redFillRight ? &dance->redFillRight->gameObject() : nullptr},
        {"celebrationPopUp", dance->celebrationPopUp.get()},
        {"failedPopUp", dance->failedPopUp.get()},
    };
    for (const auto& [name, obj] : fields) {
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_EQ(obj->name, name);
        EXPECT_TRUE(obj->transform().IsChildOf(&panel.transform())) << name;
    }
    for (SceneObject* popUp : {dance->celebrationPopUp.get(), dance->failedPopUp.get()}) {
        EXPECT_FALSE(popUp->activeSelf()) << popUp->name;
        auto* pop = popUp->GetComponent<PopUpText>();
        ASSERT_NE(pop, nullptr) << popUp->name;
        EXPECT_FALSE(pop->popUpStrings.empty());
        EXPECT_TRUE(pop->popUpText);
    }
    // Built hidden: no window is drawn (and no random number taken) before the player arrives.
    EXPECT_EQ(dance->correctSpot, 0.f);
    // Exact comparison is sound for both values: 0 and 0.125 (one eighth) have exact binary float
    // forms, so no tolerance is needed.
    EXPECT_EQ(dance->correctHalf, 0.125f);
}

TEST_F(DancePanelTest, RedZonesFillFromEachEndAndTheNeedleTurnsAboutTheDialsCentre) {
    struct Zone {
        Image* image;
        int origin;
        bool clockwise;
    };
    // The two rows mirror each other. From the left end a clockwise sweep climbs over the top, and
    // from the right end a counter-clockwise one does, so the zones grow toward each other.
    // Swapping one flag would send that zone the other way round.
    for (const Zone& z : {Zone{dance->redFillLeft.get(), Image::Origin360Left, true},
                          Zone{dance->redFillRight.get(), Image::Origin360Right, false}}) {
        EXPECT_EQ(z.image->type, Image::Type::Filled) << z.image->gameObject().name;
        EXPECT_EQ(z.image->fillMethod, Image::FillMethod::Radial180);
        EXPECT_EQ(z.image->fillOrigin, z.origin);
        EXPECT_EQ(z.image->fillClockwise, z.clockwise);
    }
    const auto* dial = dance->launcherImage->gameObject().GetComponent<RectTransform>();
    RectTransform* needle = dance->needlePointerTransform.get();
    // A rect turns about its pivot, and (0.5, 0) is the middle of the needle's bottom edge. The
    // anchored position places that pivot, so matching the dial's keeps the base still while the
    // tip swings.
    EXPECT_EQ(needle->pivot().x, 0.5f);
    EXPECT_EQ(needle->pivot().y, 0.f);
    EXPECT_EQ(needle->anchoredPosition().x, dial->anchoredPosition().x);
    EXPECT_EQ(needle->anchoredPosition().y, dial->anchoredPosition().y);
    for (RectTransform* zone : {dance->redFillLeft->gameObject().GetComponent<RectTransform>(),
                                dance->redFillRight->gameObject().GetComponent<RectTransform>()}) {
        EXPECT_EQ(zone->anchoredPosition().y, dial->anchoredPosition().y);
        EXPECT_EQ(zone->sizeDelta().x, dial->sizeDelta().x);
    }
}

TEST_F(DancePanelTest, TheButtonsClickIsTheMetersTap) {
    level->eventDance->SetActive(true);
    engine.Step(1.f / 60);
    EXPECT_TRUE(dance->tapTimedEvent);
    // Only the sum is checked, so the split may fall anywhere: 0.1 and 0.6 pass as well as 0.35
    // and 0.35.
    EXPECT_GT(dance->redFillLeft->fillAmount() + dance->redFillRight->fillAmount(), 0.5f);
    // No frame is stepped after the press, so everything below must already have happened inside
    // the click's own call.
    dance->eventButton->Press();
    EXPECT_FALSE(dance->tapTimedEvent);
    EXPECT_FALSE(dance->eventButton->interactable);
    EXPECT_TRUE(level->doingEvent);
    // Inequality of two bools is an exclusive or: exactly one pop-up shows, and the test doesn't
    // depend on which verdict the needle's position earned.
    EXPECT_TRUE(dance->celebrationPopUp->activeSelf() != dance->failedPopUp->activeSelf());
}

}  // namespace
