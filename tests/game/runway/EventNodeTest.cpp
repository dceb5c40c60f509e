/*
 * Checks that a node's first step uses the saved level, wrapped to the list's length, to pick its
 * special event, and that the authored event survives when no valid pick exists. Each case goes
 * through Picked, which sets the level and runs one node in a short-lived engine.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/runway/EventNode.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/ProcessTest.h"

namespace {

class EventNodeTest : public GameProcessTest {
  protected:
    SpecialEvent Picked(int level, std::vector<int> list, bool random = true) {
        GameData::level = level;
        Engine engine;
        auto* node = engine.CreateObject("eventSpot")->AddComponent<EventNode>();
        node->randomEvent = random;
        // Singing is the authored value, so getting it back from a list without it means nothing
        // was picked.
        node->specialEventType = SpecialEvent::Singing;
        node->randomEventList = std::move(list);
        engine.Step(1.f / 60);
        return node->specialEventType;
    }
};

TEST_F(EventNodeTest, TheLevelPicksTheEventFromTheList) {
    const std::vector<int> list = EventNode{}.randomEventList;
    ASSERT_EQ(list.size(), 40u);
    struct Case {
        int level;
        SpecialEvent expected;
    };
    // Negative levels wrap upward: -1 gives index 39, and INT_MIN leaves remainder -8, which
    // becomes 32.
    const Case cases[] = {
        {0, SpecialEvent::Twerking},
        {1, SpecialEvent::Photoshoot},
        {3, SpecialEvent::Singing},
        {39, SpecialEvent::Dancing},
        {40, SpecialEvent::Twerking},
        {41, SpecialEvent::Photoshoot},
        {-1, SpecialEvent::Dancing},
        {-40, SpecialEvent::Twerking},
        {INT_MIN, static_cast<SpecialEvent>(list[32])},
        {INT_MAX, static_cast<SpecialEvent>(list[INT_MAX % 40])},
    };
    for (const Case& c : cases) EXPECT_EQ(Picked(c.level, list), c.expected) << "level " << c.level;
    EXPECT_EQ(Picked(0, list, false), SpecialEvent::Singing) << "an authored event stays";
}

TEST_F(EventNodeTest, AnEmptyListOrAnUnknownEventKeepsTheAuthoredOne) {
    EXPECT_EQ(Picked(5, {}), SpecialEvent::Singing);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no events to pick from"));
    // Level 1 selects the entry 7, which is no known event.
    EXPECT_EQ(Picked(1, {0, 7}), SpecialEvent::Singing);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no event 7"));
}

}  // namespace
