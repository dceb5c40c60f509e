/*
 * Checks a bar that shows levels in groups of five: its labels, the place within the group, the
 * fill for that place and the short fill towards the next dot after a win. Make builds a new bar
 * for each case on the HudTest engine, without calling Build, and points bar and dots at it. Older
 * bars stay in the engine, so a case must read only through those two pointers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/results/LevelProgress.h"
#include "tests/game/results/HudFixture.h"

namespace hudtest {
namespace {

class LevelProgressTest : public HudTest {
  protected:
    // A bar made at a saved level, its fill at 0.42 before it wakes.
    LevelProgress* Make(int savedLevel) {
        // Set before the bar wakes, because waking is when it reads the saved level.
        GameData::level = savedLevel;
        engine.BeginConstruction();
        SceneObject* root = engine.CreateObject("levelProgress");
        bar = root->AddComponent<LevelProgress>();
        dots = engine.CreateObject("progressDots", &root->transform())->AddComponent<Image>();
        dots->type = Image::Type::Filled;
        // A fill that no place in the group uses, so finding it later means the bar left it alone.
        dots->SetFillAmount(0.42f);
        bar->progressDots = dots;
        // Gathers the five separate fields so that the loop can fill them by index.
        Ref<Text>* labels[] = {&bar->level1, &bar->level2, &bar->level3, &bar->level4,
                               &bar->level5};
        for (int i = 0; i < 5; ++i)
            *labels[i] = engine.CreateObject("level" + std::to_string(i + 1), &root->transform())
                             ->AddComponent<Text>();
        engine.EndConstruction();
        return bar;
    }
    std::vector<std::string> Labels() const {
        return {bar->level1->text, bar->level2->text, bar->level3->text, bar->level4->text,
                bar->level5->text};
    }
    LevelProgress* bar = nullptr;
    Image* dots = nullptr;
};

TEST_F(LevelProgressTest, ABarShowsItsGroupOfFiveAndThePlaceInIt) {
    struct Case {
        int level;
        std::vector<std::string> labels;
        int place;
        float fill;
    };
    // The place is the remainder by 5, and the first label is level - place + 1 from zero up: 7
    // gives place 2 and labels from 6. A C++ remainder keeps the sign, hence place -3 for -3. The
    // highest int has place 2, and its later labels need a type wider than int.
    const std::vector<Case> cases = {
        {0, {"1", "2", "3", "4", "5"}, 0, 0},
        {1, {"1", "2", "3", "4", "5"}, 1, 0.135f},
        {7, {"6", "7", "8", "9", "10"}, 2, 0.335f},
        {8, {"6", "7", "8", "9", "10"}, 3, 0.535f},
        {9, {"6", "7", "8", "9", "10"}, 4, 0.735f},
        {10, {"11", "12", "13", "14", "15"}, 0, 0},
        // A negative level (a cheat's doing): its group below zero, and the bar left as it was.
        {-3, {"-4", "-3", "-2", "-1", "0"}, -3, 0.42f},
        // The top of the range: the labels do not wrap round.
        {INT_MAX,
         {"2147483646", "2147483647", "2147483648", "2147483649", "2147483650"},
         2,
         0.335f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Make(c.level);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(bar->level, c.place);
        EXPECT_FLOAT_EQ(dots->fillAmount(), c.fill);
        EXPECT_FALSE(bar->busy);
    }
}

TEST_F(LevelProgressTest, AWinFillsToTheNextDotInItsTimeAndIgnoresAnotherAskMeanwhile) {
    struct Case {
        int level;
        float from, to;
    };
    // Each row runs from the fill of its own place to that of the next; 9 is the last place of its
    // group, so it ends on a full bar.
    const std::vector<Case> cases = {{0, 0, 0.135f}, {7, 0.335f, 0.535f}, {9, 0.735f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Make(c.level);
        Frames(1);
        bar->NextProgress();
        EXPECT_TRUE(bar->busy);
        Frames(4);  // about half way
        EXPECT_GT(dots->fillAmount(), c.from);
        EXPECT_LT(dots->fillAmount(), c.to);
        bar->NextProgress();  // ignored: no second fill, no later end
        // The 4 frames above and these 5 make 9, which is 0.15 s. A fill restarted by the second
        // call would still be short of its end and busy.
        Frames(5);            // 0.15 s in all
        EXPECT_NEAR(dots->fillAmount(), c.to, 1e-6f);
        EXPECT_FALSE(bar->busy);
        // The fill moves on but the place does not: level 9 keeps place 4 although its bar is now
        // full.
        EXPECT_EQ(bar->level, c.level % 5);
    }
}

}  // namespace
}  // namespace hudtest
