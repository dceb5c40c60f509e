// Each frame calls FixedUpdate, Update and LateUpdate only on the components that override them,
// kept in lists of their own: every way of overriding must still be called, and the lists must
// keep creation order through destroys, compaction and late additions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/ProcessTest.h"

namespace {

std::vector<std::string> g_calls;

// Overrides all three and writes down each call as "<hook><id>".
struct Order : Component {
    int id;
    explicit Order(int i) : id(i) {}
    void FixedUpdate() override { g_calls.push_back("F" + std::to_string(id)); }
    void Update() override { g_calls.push_back("U" + std::to_string(id)); }
    void LateUpdate() override { g_calls.push_back("L" + std::to_string(id)); }
};
struct Idle : Component {};

// A game base class that overrides the hooks, and a component that inherits them unchanged.
struct Ticking : Component {
    void FixedUpdate() override { g_calls.push_back("F-inherited"); }
    void Update() override { g_calls.push_back("U-inherited"); }
    void LateUpdate() override { g_calls.push_back("L-inherited"); }
};
struct InheritsTicking : Ticking {};
// Overrides kept private: the engine cannot see them from the class, and calls them anyway.
class Secretive : public Component {
    void FixedUpdate() override { g_calls.push_back("F-private"); }
    void Update() override { g_calls.push_back("U-private"); }
    void LateUpdate() override { g_calls.push_back("L-private"); }
};
// Overrides only Update; the base bodies of the others are not called.
struct UpdateOnly : Component {
    void Update() override { g_calls.push_back("U-only"); }
};
// Overrides that call the base's body first, as a habit or in a shared game base.
struct ChainsToBase : Component {
    void FixedUpdate() override {
        Component::FixedUpdate();
        g_calls.push_back("F-chained");
    }
    void Update() override {
        Component::Update();
        g_calls.push_back("U-chained");
    }
    void LateUpdate() override {
        Component::LateUpdate();
        g_calls.push_back("L-chained");
    }
};

class FrameHookTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        g_calls.clear();
    }
    static constexpr float kFrame = 0.02f;  // one physics step per frame
    static std::vector<std::string> Take() {
        auto out = g_calls;
        g_calls.clear();
        return out;
    }
};

TEST_F(FrameHookTest, EveryWayOfOverridingAHookIsCalled) {
    Engine engine;
    auto* o = engine.CreateObject("o");
    o->AddComponent<InheritsTicking>();
    o->AddComponent<Secretive>();
    o->AddComponent<UpdateOnly>();
    o->AddComponent<Idle>();
    o->AddComponent<ChainsToBase>();
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(kFrame);
        EXPECT_EQ(Take(), (std::vector<std::string>{
                              "F-inherited", "F-private", "F-chained", "U-inherited", "U-private",
                              "U-only", "U-chained", "L-inherited", "L-private", "L-chained"}))
            << "frame " << frame;
    }
}

TEST_F(FrameHookTest, CallsKeepCreationOrderThroughDestroysCompactionAndLateAdditions) {
    Engine engine;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        auto* o = engine.CreateObject("o" + std::to_string(i));
        if (i % 3 == 1) o->AddComponent<Idle>();
        o->AddComponent<Order>(i);
        objects.push_back(o);
    }
    engine.Step(kFrame);
    // Destroy most of them, the survivors spread out, so the lists are compacted.
    std::vector<int> alive;
    for (int i = 0; i < 300; ++i)
        if (i % 7 == 0 || i % 11 == 0)
            alive.push_back(i);
        else
            engine.Destroy(objects[i]);
    engine.Step(kFrame);
    Take();
    // Two more, made between frames: they start next frame and come after the older ones.
    engine.CreateObject("late")->AddComponent<Order>(1000);
    engine.CreateObject("later")->AddComponent<Order>(1001);
    alive.push_back(1000);
    alive.push_back(1001);
    for (int frame = 0; frame < 2; ++frame) {
        engine.Step(kFrame);
        std::vector<std::string> want;
        for (char hook : {'F', 'U', 'L'})
            for (int id : alive) want.push_back(hook + std::to_string(id));
        EXPECT_EQ(Take(), want) << "frame " << frame;
    }
}

// The walk passes over the hidden, the disabled and the not yet started without reading them:
// what it keeps of each must follow them through compaction and back into the frame.
TEST_F(FrameHookTest, HiddenAndDisabledWaitThroughCompactionAndPlayWhenBack) {
    Engine engine;
    std::vector<SceneObject*> objects;
    std::vector<Order*> orders;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(engine.CreateObject("o" + std::to_string(i)));
        orders.push_back(objects.back()->AddComponent<Order>(i));
        if (i % 6 == 0) orders.back()->SetEnabled(false);  // never started
        if (i % 9 == 0) objects.back()->SetActive(false);
    }
    engine.Step(kFrame);
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) engine.Destroy(objects[i]);
    engine.Step(kFrame);  // two thirds gone: the lists are compacted
    Take();
    auto want = [](bool all) {
        std::vector<std::string> out;
        for (char hook : {'F', 'U', 'L'})
            for (int i = 0; i < 300; i += 3)
                if (all || (i % 6 != 0 && i % 9 != 0)) out.push_back(hook + std::to_string(i));
        return out;
    };
    engine.Step(kFrame);
    EXPECT_EQ(Take(), want(false)) << "only the shown and enabled";
    for (int i = 0; i < 300; i += 3) {
        orders[i]->SetEnabled(true);
        objects[i]->SetActive(true);
    }
    engine.Step(kFrame);
    EXPECT_EQ(Take(), want(true)) << "all back, in creation order";
    orders[3]->SetEnabled(false);
    engine.Step(kFrame);
    auto less = want(true);
    std::erase_if(less, [](const std::string& c) { return c.substr(1) == "3"; });
    EXPECT_EQ(Take(), less) << "disabled again";
}

}  // namespace
