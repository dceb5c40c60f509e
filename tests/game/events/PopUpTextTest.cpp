/*
 * Exercises the pop-up caption, which takes a text when it is shown, scales itself by a curve as
 * time passes and then hides itself. The cases build a hidden caption through the fixture, set its
 * texts and flags, and then activate it, since activation picks the text and starts the pop.
 * Frames last 0.1 s, so the expected scale and the moment of hiding follow from the frame count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/events/PopUpText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "tests/support/ProcessTest.h"

namespace {

class PopUpTextTest : public GameProcessTest {
  protected:
    // A hidden caption with its label; showing it starts the pop.
    PopUpText* Caption(std::vector<std::string> texts) {
        // Hidden before the components go on, so the pop cannot start until the label, texts and
        // curve are set.
        SceneObject* o = engine.CreateObject("popUp");
        o->SetActive(false);
        auto* label = o->AddComponent<Text>();
        auto* pop = o->AddComponent<PopUpText>();
        pop->popUpText = label;
        pop->popUpStrings = std::move(texts);
        // Up to 1.5 by 0.5 s, back to 1 at the end.
        pop->animCurve = AnimationCurve::Linear(0, 0, 0.5f, 1.5f);
        return pop;
    }
    const std::string& Shown(PopUpText* p) { return p->popUpText->text; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.1f);
    }
    Engine engine;
};

TEST_F(PopUpTextTest, PopsByItsCurveThenHidesItself) {
    PopUpText* pop = Caption({"Perfect!"});
    pop->gameObject().SetActive(true);
    EXPECT_EQ(Shown(pop), "Perfect!");
    EXPECT_EQ(pop->curveTime, 0.f);
    Frames(3);
    EXPECT_NEAR(pop->curveTime, 0.3f, 1e-5f);
    // Three frames make 0.3 s, and the line from 0 to 1.5 over 0.5 s gives 0.3 * 3 = 0.9 there.
    EXPECT_NEAR(pop->transform().localScale().x, 0.9f, 1e-4f);
    EXPECT_EQ(pop->transform().localScale().x, pop->transform().localScale().z);
    Frames(17);  // 2 s of pop: over
    EXPECT_TRUE(pop->gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(pop->gameObject().activeSelf());
}

TEST_F(PopUpTextTest, NeverTheSameTextTwiceInARow) {
    struct Case {
        std::vector<std::string> texts;
        bool canRepeat;  // nothing else to show
    };
    // The second row holds the same words twice: what counts is the text shown, not its place in
    // the list, so "Nice" must be followed by "Cool".
    const std::vector<Case> cases = {
        {{"Perfect!", "Great!", "Wow!"}, false},
        {{"Nice", "Nice", "Cool"}, false},
        {{"Only"}, true},
        {{"Same", "Same"}, true},  // every text alike: shows it again, and the pop ends
    };
    for (const Case& c : cases) {
        // A fixed seed makes the 200 draws the same on each run.
        Random::InitState(7);
        PopUpText* pop = Caption(c.texts);
        pop->gameObject().SetActive(true);
        std::string last = Shown(pop);
        for (int i = 0; i < 200; ++i) {
            pop->ResetPopUpText();
            const std::string now = Shown(pop);
            EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), now), c.texts.end());
            if (!c.canRepeat) {
                EXPECT_NE(now, last) << c.texts[0];
            }
            last = now;
        }
        EXPECT_EQ(pop->curveTime, 0.f) << "a reset restarts the pop";
    }
}

TEST_F(PopUpTextTest, AnEmptyListShowsNothingAndSaysSoOnce) {
    PopUpText* pop = Caption({});
    pop->popUpText->text = "old";
    pop->gameObject().SetActive(true);
    // A second pick from the empty list, which must not log a second warning.
    pop->ResetPopUpText();
    EXPECT_EQ(Shown(pop), "");
    int warnings = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find("has no texts") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(PopUpTextTest, WinAndLoseFlagsLastOneShowing) {
    PopUpText* pop = Caption({"Perfect!"});
    pop->youLoseText = true;
    pop->gameObject().SetActive(true);
    EXPECT_EQ(Shown(pop), "You lose");
    // 2.5 s, past the 2 s pop and the extra frame that hides it.
    Frames(25);  // hides itself, which clears the flag
    EXPECT_FALSE(pop->gameObject().activeSelf());
    EXPECT_FALSE(pop->youLoseText);

    pop->youWinText = true;
    pop->youLoseText = true;
    pop->gameObject().SetActive(true);
    EXPECT_EQ(Shown(pop), "You win") << "win goes before lose";
    // Hiding has to clear both flags: a lose flag left set would make the next showing read "You
    // lose".
    pop->gameObject().SetActive(false);
    pop->gameObject().SetActive(true);
    EXPECT_EQ(Shown(pop), "Perfect!") << "after a win, a plain showing is a feedback text";
}

}  // namespace
