/*
 * Scripted pointer input is played through a headless engine to check that runs repeat exactly and
 * that presses and releases falling between frames are reported. The first test compares text
 * traces, one line per component update, recorded from a scene built for each run. The other two
 * read the input state directly after each step. Input and random state are shared by the process,
 * so each run resets them before making its runner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {

// Writes down what it sees each frame: pointer edges and position, and a random draw.
struct Tracer : Component {
    // Must be set before the first Update, which dereferences it unchecked; the scene builder does
    // so right after adding the component.
    std::vector<std::string>* out = nullptr;
    void Update() override {
        Vector2 p = Input::mousePosition();
        // A line looks like "4 down held 500,500 417". The draw at the end advances the shared
        // generator once per update, which ties the trace to the seed.
        out->push_back(
            std::to_string(Time::frameCount()) + (Input::GetMouseButtonDown(0) ? " down" : "") +
            (Input::GetMouseButton(0) ? " held" : "") + (Input::GetMouseButtonUp(0) ? " up" : "") +
            " " + std::to_string(static_cast<int>(p.x)) + "," +
            std::to_string(static_cast<int>(p.y)) + " " + std::to_string(Random::Range(0, 1000)));
    }
};

std::vector<std::string> Script(std::uint32_t seed) {
    ProcessState::Reset();
    // Declared before the runner so that it outlives the engine, whose components hold a pointer
    // to it.
    std::vector<std::string> out;
    HeadlessRunner runner(seed);
    runner.engine().RegisterScene(
        0, "Test", [&out](Engine& e) { e.CreateObject("t")->AddComponent<Tracer>()->out = &out; });
    runner.engine().LoadSceneImmediately(0);
    runner.Step();
    runner.Tap({100, 200});
    runner.Drag({500, 500}, {700, 500}, 0.05f);
    runner.Run(0.05f);
    return out;
}

TEST(HeadlessRunnerTest, SameSeedAndFramesGiveTheSameRun) {
    Log::SetEcho(false);
    auto a = Script(7);
    auto b = Script(7);
    auto c = Script(8);
    EXPECT_EQ(a, b);
    // The scripted input is identical in both runs, so only the random draws can make these traces
    // differ.
    EXPECT_NE(a, c);
    // The tap is seen as a press in one frame and a release in the next; the drag moves the
    // pointer in steps while held.
    ASSERT_GE(a.size(), 8u);
    EXPECT_NE(a[1].find("down held 100,200"), std::string::npos) << a[1];
    EXPECT_NE(a[2].find(" up 100,200"), std::string::npos) << a[2];
    EXPECT_NE(a[3].find("down held 500,500"), std::string::npos) << a[3];
    EXPECT_NE(a[6].find("held 700,500"), std::string::npos) << a[6];
    EXPECT_NE(a[7].find(" up 700,500"), std::string::npos) << a[7];
}

TEST(HeadlessRunnerTest, PressAndReleaseBetweenTwoFramesStillCountAsATap) {
    ProcessState::Reset();
    HeadlessRunner runner;
    runner.Step();
    // Both events are fed with no step between them, so one frame has to report both edges, while
    // the button no longer counts as held.
    Input::FeedPress({10, 10});
    Input::FeedRelease({10, 10});
    runner.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    runner.Step();
    // Edges last a single frame: the next step clears them even though no new input came.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(HeadlessRunnerTest, ReleaseAndPressAgainBetweenTwoFramesIsANewPress) {
    ProcessState::Reset();
    HeadlessRunner runner;
    runner.PointerDown({10, 10});
    runner.Step();
    ASSERT_TRUE(Input::GetMouseButton(0));
    // The button is held before and after this pair, so comparing held states across the frame
    // would show no change. Both edges must be reported all the same.
    runner.PointerUp();
    runner.PointerDown({40, 40});
    runner.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the second touch is not lost
    EXPECT_TRUE(Input::GetMouseButton(0));
    runner.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

}  // namespace
