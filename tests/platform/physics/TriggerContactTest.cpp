// Trigger contacts found through the broad phase must be the ones a try of every pair would
// find: colliders that moved, grew or sit beyond the grid, contacts that outlive the collider
// list being compacted, and a new collider where a destroyed one was touching.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/ProcessTest.h"

namespace {

using Calls = std::vector<std::string>;

// A sphere of radius `radius` with a body, and a plain sphere of radius 0.5; each records its
// calls under its name.
SceneObject* Body(Engine& engine, const std::string& name, Vector3 at, float radius = 0.5f) {
    auto* o = engine.CreateObject(name);
    o->transform().SetLocalPosition(at);
    o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>()->radius = radius;
    o->AddComponent<HookRecorder>(name);
    return o;
}
SceneObject* Zone(Engine& engine, const std::string& name, Vector3 at,
                  Transform* parent = nullptr) {
    auto* o = engine.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    o->AddComponent<SphereCollider>();
    o->AddComponent<HookRecorder>(name);
    return o;
}

class TriggerContactTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        HookRecorder::Calls().clear();
    }
    // The enter and exit calls since the last look.
    static Calls Contacts() {
        Calls out;
        for (auto& c : HookRecorder::Take())
            if (c.find(".Enter:") != std::string::npos || c.find(".Exit:") != std::string::npos)
                out.push_back(c);
        return out;
    }
    static constexpr float kStep = 0.02f;  // one physics step per frame
};

struct ReachCase {
    const char* name;
    // Builds a zone apart from the body at the origin (or touching it, when `change` is empty).
    std::function<SceneObject*(Engine&, SceneObject& body)> build;
    // Brings the zone and the body together without moving the body's own transform.
    std::function<void(SceneObject& zone)> change;
};

class ReachTest : public TriggerContactTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, ZoneThatComesWithinReachIsEntered) {
    Engine engine;
    auto* body = Body(engine, "body", {0, 0, 0});
    SceneObject* zone = GetParam().build(engine, *body);
    engine.Step(kStep);
    if (GetParam().change) {
        EXPECT_EQ(Contacts(), Calls{}) << "apart at first";
        GetParam().change(*zone);
        engine.Step(kStep);
    }
    EXPECT_EQ(Contacts(), (Calls{"body.Enter:zone", "zone.Enter:body"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReachTest,
    ::testing::Values(
        ReachCase{"moved",
                  [](Engine& e, SceneObject&) {
                      return Zone(e, "zone", {0, 0, 10});
                  },
                  [](SceneObject& z) {
                      z.transform().SetLocalPosition({0, 0, 0.5f});
                  }},
        ReachCase{"parent_moved",
                  [](Engine& e, SceneObject&) {
                      auto* row = e.CreateObject("row");
                      row->transform().SetLocalPosition({0, 0, 30});
                      return Zone(e, "zone", {0, 0, 1}, &row->transform());
                  },
                  [](SceneObject& z) {
                      z.transform().parent()->SetLocalPosition({0, 0, -1});
                  }},
        ReachCase{"grew",
                  [](Engine& e, SceneObject&) {
                      return Zone(e, "zone", {0, 0, 4});
                  },
                  [](SceneObject& z) { z.GetComponent<SphereCollider>()->radius = 4; }},
        ReachCase{"box_grew",
                  [](Engine& e, SceneObject&) {
                      auto* z = e.CreateObject("zone");
                      z->transform().SetLocalPosition({0, 0, 6});
                      z->AddComponent<BoxCollider>();
                      z->AddComponent<HookRecorder>("zone");
                      return z;
                  },
                  [](SceneObject& z) {
                      z.GetComponent<BoxCollider>()->size = {1, 1, 12};
                  }},
        // The same bounding sphere, so it stays filed where it was; the box itself
        // now reaches along x.
        ReachCase{"box_turned_its_long_side",
                  [](Engine& e, SceneObject&) {
                      auto* z = e.CreateObject("zone");
                      z->transform().SetLocalPosition({2.8f, 0, 0});
                      z->AddComponent<BoxCollider>()->size = {1, 1, 5};
                      z->AddComponent<HookRecorder>("zone");
                      return z;
                  },
                  [](SceneObject& z) {
                      z.GetComponent<BoxCollider>()->size = {5, 1, 1};
                  }},
        ReachCase{"capsule_grew",
                  [](Engine& e, SceneObject&) {
                      auto* z = e.CreateObject("zone");
                      z->transform().SetLocalPosition({0, 4, 0});
                      z->AddComponent<CapsuleCollider>()->height = 1;
                      z->AddComponent<HookRecorder>("zone");
                      return z;
                  },
                  [](SceneObject& z) { z.GetComponent<CapsuleCollider>()->height = 8; }},
        ReachCase{"centre_moved",
                  [](Engine& e, SceneObject&) {
                      return Zone(e, "zone", {0, 0, 6});
                  },
                  [](SceneObject& z) {
                      z.GetComponent<SphereCollider>()->center = {0, 0, -6};
                  }},
        ReachCase{"scaled_up",
                  [](Engine& e, SceneObject&) {
                      return Zone(e, "zone", {0, 0, 8});
                  },
                  [](SceneObject& z) {
                      z.transform().SetLocalScale({20, 20, 20});
                  }},
        ReachCase{"shown",
                  [](Engine& e, SceneObject&) {
                      auto* z = Zone(e, "zone", {0, 0, 0.5f});
                      z->SetActive(false);
                      return z;
                  },
                  [](SceneObject& z) { z.SetActive(true); }},
        ReachCase{"left_its_body",
                  [](Engine& e, SceneObject& body) {
                      // Under the body it is one of the body's colliders, which never
                      // touch it, and so is never filed; once it leaves, it is.
                      return Zone(e, "zone", {0, 0, 0.5f}, &body.transform());
                  },
                  [](SceneObject& z) { z.transform().SetParent(nullptr); }},
        ReachCase{"zone_wider_than_the_grid",
                  [](Engine& e, SceneObject&) {
                      auto* z = Zone(e, "zone", {0, 0, 40});
                      z->GetComponent<SphereCollider>()->radius = 40;
                      return z;
                  },
                  {}},
        ReachCase{"body_wider_than_the_grid",
                  [](Engine& e, SceneObject& body) {
                      body.GetComponent<SphereCollider>()->radius = 60;
                      return Zone(e, "zone", {0, 50, 30});
                  },
                  {}},
        ReachCase{"far_out",
                  [](Engine& e, SceneObject& body) {
                      body.transform().SetLocalPosition({0, 0, 1e10f});
                      return Zone(e, "zone", {0, 0, 1e10f});
                  },
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Contacts end in the order they began, each call pair in its first orientation; a side that
// was destroyed while touching sends nothing.
TEST_F(TriggerContactTest, ExitsComeInTheOrderContactsBeganAndNotFromADestroyedSide) {
    Engine engine;
    auto* body = Body(engine, "body", {0, 0, -10}, 2.5f);
    Zone(engine, "a", {0, 0, 0});
    Zone(engine, "b", {0, 0, 2});
    auto* c = Zone(engine, "c", {0, 0, 4});
    // Into a, then b as well, then c as well.
    for (float z : {-2.5f, -0.5f, 1.5f}) {
        body->transform().SetLocalPosition({0, 0, z});
        engine.Step(kStep);
    }
    EXPECT_EQ(Contacts(), (Calls{"body.Enter:a", "a.Enter:body", "body.Enter:b", "b.Enter:body",
                                 "body.Enter:c", "c.Enter:body"}));
    engine.Destroy(c);
    engine.Step(kStep);
    body->transform().SetLocalPosition({0, 0, -10});
    engine.Step(kStep);
    EXPECT_EQ(Contacts(), (Calls{"body.Exit:a", "a.Exit:body", "body.Exit:b", "b.Exit:body"}));
}

TEST_F(TriggerContactTest, BodiesMeetOnceAndNeverThroughTheirOwnColliders) {
    Engine engine;
    auto* one = Body(engine, "one", {0, 0, 0});
    // A second collider of the same body, on a child, overlapping the first.
    Zone(engine, "arm", {0.3f, 0, 0}, &one->transform());
    auto* two = Body(engine, "two", {0.6f, 0, 0});
    engine.Step(kStep);
    Calls calls = Contacts();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"arm.Enter:two", "one.Enter:two", "one.Enter:two", "two.Enter:arm",
                            "two.Enter:one"}));
    two->transform().SetLocalPosition({0, 0, 10});
    engine.Step(kStep);
    calls = Contacts();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"arm.Exit:two", "one.Exit:two", "one.Exit:two", "two.Exit:arm",
                            "two.Exit:one"}));
}

// Destroying many colliders compacts the collider list between steps; a contact that spans it
// is neither begun again nor lost.
TEST_F(TriggerContactTest, ContactLastsWhileTheColliderListIsCompacted) {
    Engine engine;
    std::vector<SceneObject*> far;
    for (int i = 0; i < 200; ++i)
        far.push_back(Zone(engine, "far", {0, 0, 100.f + static_cast<float>(i)}));
    auto* body = Body(engine, "body", {0, 0, 0});
    Zone(engine, "zone", {0, 0, 0.5f});
    engine.Step(kStep);
    EXPECT_EQ(Contacts(), (Calls{"body.Enter:zone", "zone.Enter:body"}));
    for (auto* o : far) engine.Destroy(o);
    for (int i = 0; i < 3; ++i) engine.Step(kStep);
    EXPECT_EQ(Contacts(), Calls{});
    body->transform().SetLocalPosition({0, 0, -5});
    engine.Step(kStep);
    EXPECT_EQ(Contacts(), (Calls{"body.Exit:zone", "zone.Exit:body"}));
}

// A collider destroyed while touching, and a new one made in its place after it went (as a
// pick-up that respawns, likely at the freed address): the new one begins its own contact, and
// nothing ends for the old one.
TEST_F(TriggerContactTest, ColliderMadeWhereADestroyedOneTouchedBeginsItsOwnContact) {
    Engine engine;
    Body(engine, "body", {0, 0, 0});
    auto* gem = Zone(engine, "gem", {0, 0, 0.5f});
    engine.Step(kStep);
    EXPECT_EQ(Contacts(), (Calls{"body.Enter:gem", "gem.Enter:body"}));
    for (int round = 0; round < 3; ++round) {
        engine.Destroy(gem);
        engine.Step(kStep);
        EXPECT_EQ(Contacts(), Calls{}) << "round " << round;
        gem = Zone(engine, "gem", {0, 0, 0.5f});
        engine.Step(kStep);
        EXPECT_EQ(Contacts(), (Calls{"body.Enter:gem", "gem.Enter:body"})) << "round " << round;
    }
}

}  // namespace

// A spinning pick-up is not filed again while its bounds stay put, and its pose is not even
// brought up to date for it; what does move its bounds must still be seen: a move of its own
// after frames of spinning, a move of a grandparent, and, for a shape off its object's centre,
// the turn itself.
TEST_F(TriggerContactTest, ASpinningZoneIsFoundWhereverItsBoundsGo) {
    Engine engine;
    Body(engine, "body", {0, 0, 0});
    auto* group = engine.CreateObject("group");
    auto* row = engine.CreateObject("row", &group->transform());
    SceneObject* spun = Zone(engine, "spun", {0, 0, 10});
    SceneObject* carried = Zone(engine, "carried", {0, 0, 20}, &row->transform());
    SceneObject* swung = engine.CreateObject("swung");
    swung->transform().SetLocalPosition({0, 0, 3});
    swung->AddComponent<BoxCollider>()->center = {0, 0, 2.5f};  // 5.5 out, swings to 0.5
    swung->AddComponent<HookRecorder>("swung");
    auto spin = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            for (SceneObject* o : {spun, carried, swung}) {
                auto& t = o->transform();
                t.SetLocalRotation(t.localRotation() * Quaternion::AngleAxis(7, {0, 1, 0}));
            }
            engine.Step(kStep);
        }
    };
    spin(10);
    EXPECT_EQ(Contacts(), Calls{}) << "apart while spinning";
    // Half a turn of the off-centre box brings its centre to 0.5 from the body.
    swung->transform().SetLocalRotation(Quaternion::AngleAxis(180, {0, 1, 0}));
    spin(1);
    EXPECT_EQ(Contacts(), (Calls{"body.Enter:swung", "swung.Enter:body"}));
    spun->transform().SetLocalPosition({0, 0, 0.5f});
    group->transform().SetLocalPosition({0, 0, -19.5f});
    spin(1);
    EXPECT_EQ(Contacts(), (Calls{"body.Enter:spun", "spun.Enter:body", "body.Enter:carried",
                                 "carried.Enter:body"}));
}
