// The cached world pose must read the same as walking the parents would, whatever changed since
// the last read: a parent's local values, the parent itself, a teardown that orphans a child.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/ProcessTest.h"

namespace {

// The world pose by walking the parents, from the local values alone.
Vector3 WalkPoint(const Transform& t, Vector3 p) {
    for (const Transform* at = &t; at; at = at->parent())
        p = at->localRotation() * Vector3::Scale(p, at->localScale()) + at->localPosition();
    return p;
}
Quaternion WalkRotation(const Transform& t) {
    Quaternion q = t.localRotation();
    for (const Transform* at = t.parent(); at; at = at->parent()) q = at->localRotation() * q;
    return q;
}
Vector3 WalkScale(const Transform& t) {
    Vector3 s = t.localScale();
    for (const Transform* at = t.parent(); at; at = at->parent())
        s = Vector3::Scale(at->localScale(), s);
    return s;
}

class TransformTest : public EngineProcessTest {
  protected:
    // Every object's world pose against the walk. Reading also refreshes the caches, so the next
    // change starts from clean ones.
    static void ExpectWorldsMatchWalk(const std::vector<SceneObject*>& objects,
                                      const std::string& after) {
        SCOPED_TRACE("after " + after);
        const float tol = 1e-3f;
        for (SceneObject* o : objects) {
            const Transform& t = o->transform();
            const Vector3 p = t.position(), wp = WalkPoint(t, {}),
                          tp = t.TransformPoint({1, -2, 3}), wtp = WalkPoint(t, {1, -2, 3}),
                          s = t.lossyScale(), ws = WalkScale(t);
            const Quaternion q = t.rotation(), wq = WalkRotation(t);
            const float qdot = q.x * wq.x + q.y * wq.y + q.z * wq.z + q.w * wq.w;
            EXPECT_NEAR(p.x, wp.x, tol) << o->name;
            EXPECT_NEAR(p.y, wp.y, tol) << o->name;
            EXPECT_NEAR(p.z, wp.z, tol) << o->name;
            EXPECT_NEAR(tp.x, wtp.x, tol) << o->name;
            EXPECT_NEAR(tp.y, wtp.y, tol) << o->name;
            EXPECT_NEAR(tp.z, wtp.z, tol) << o->name;
            EXPECT_NEAR(std::abs(qdot), 1.f, tol) << o->name;
            EXPECT_NEAR(s.x, ws.x, tol) << o->name;
            EXPECT_NEAR(s.y, ws.y, tol) << o->name;
            EXPECT_NEAR(s.z, ws.z, tol) << o->name;
        }
    }
};

TEST_F(TransformTest, CachedWorldPoseFollowsEveryChangeUpAndDownTheHierarchy) {
    Engine engine;
    // A chain of 40 (each turned, moved and scaled a little), a side branch off its middle, and a
    // second root to move things under.
    std::vector<SceneObject*> all;
    SceneObject* parent = nullptr;
    for (int i = 0; i < 40; ++i) {
        auto* o = engine.CreateObject("link" + std::to_string(i),
                                      parent ? &parent->transform() : nullptr);
        o->transform().SetLocalPosition({0.5f, 0.1f * static_cast<float>(i % 3), 0.25f});
        o->transform().SetLocalRotation(Quaternion::Euler(3, 7, static_cast<float>(i % 5)));
        o->transform().SetLocalScale({1.01f, i % 2 ? 0.99f : 1.02f, 1});
        all.push_back(o);
        parent = o;
    }
    SceneObject* middle = all[20];
    auto* branch = engine.CreateObject("branch", &middle->transform());
    branch->transform().SetLocalScale({2, 0.5f, 1});
    auto* leaf = engine.CreateObject("leaf", &branch->transform());
    leaf->transform().SetLocalPosition({1, 2, 3});
    leaf->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    auto* other = engine.CreateObject("other");
    other->transform().SetLocalPosition({-4, 0, 9});
    other->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    all.insert(all.end(), {branch, leaf, other});
    ExpectWorldsMatchWalk(all, "building");

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"moving the root",
         [&] {
             all[0]->transform().SetLocalPosition({10, -3, 2});
         }},
        {"turning a middle link",
         [&] { middle->transform().SetLocalRotation(Quaternion::Euler(0, 45, 10)); }},
        {"scaling a link unevenly under a turn",
         [&] {
             all[19]->transform().SetLocalScale({3, 1, 0.5f});
         }},
        {"setting a world position deep down",
         [&] {
             leaf->transform().SetPosition({1, 1, 1});
         }},
        {"setting a world rotation deep down",
         [&] { all[35]->transform().SetRotation(Quaternion::Euler(0, 10, 0)); }},
        {"moving the branch under another root, keeping its world pose",
         [&] { branch->transform().SetParent(&other->transform(), true); }},
        {"moving it back, keeping its local values",
         [&] { branch->transform().SetParent(&middle->transform(), false); }},
        {"cutting the chain in two", [&] { all[10]->transform().SetParent(nullptr, false); }},
        {"joining it under the far end",
         [&] { all[10]->transform().SetParent(&all[9]->transform(), false); }},
        {"a parent's move after its child was read, then a child's",
         [&] {
             all[5]->transform().SetLocalPosition({0, 5, 0});
             (void)all[30]->transform().position();
             all[4]->transform().SetLocalPosition({0, -5, 0});
         }},
    };
    for (auto& [what, change] : changes) {
        change();
        ExpectWorldsMatchWalk(all, what);
    }
}

// A child moved under an object that is being torn down is left behind as a root: its world pose
// is its local one from then on, not the pose it had under the parent that went.
// What trigger bounds compare instead of the local values: it must move with every new place or
// scale, also while the pose is changed and not read since (a spinning pick-up's), and never
// for a turn or a value written again.
TEST_F(TransformTest, PlaceVersionMovesWithEveryNewPlaceOrScaleAndNeverForATurn) {
    Engine engine;
    Transform& t = engine.CreateObject("t")->transform();
    struct Case {
        const char* name;
        std::function<void()> write;
        bool moves;
    };
    const Case cases[] = {
        {"turned",
         [&] {
             t.SetLocalRotation(Quaternion::AngleAxis(30, {0, 1, 0}));
         },
         false},
        {"moved while changed",
         [&] {
             t.SetLocalPosition({1, 2, 3});
         },
         true},
        {"same place again",
         [&] {
             t.SetLocalPosition({1, 2, 3});
         },
         false},
        {"scaled",
         [&] {
             t.SetLocalScale({2, 2, 2});
         },
         true},
        {"same scale again",
         [&] {
             t.SetLocalScale({2, 2, 2});
         },
         false},
        {"turned again",
         [&] {
             t.SetLocalRotation(Quaternion::AngleAxis(60, {0, 1, 0}));
         },
         false},
        {"moved in the world",
         [&] {
             t.SetPosition({0, 0, 5});
         },
         true},
    };
    for (const Case& c : cases) {
        const uint32_t before = t.placeVersion();
        c.write();
        EXPECT_EQ(t.placeVersion() != before, c.moves) << c.name;
    }
    t.position();  // read: the pose is up to date again, and moving still counts
    const uint32_t before = t.placeVersion();
    t.SetLocalPosition({0, 0, 6});
    EXPECT_NE(t.placeVersion(), before);
}

TEST_F(TransformTest, ChildLeftBehindByATeardownReadsAsARoot) {
    struct MoveInOnDestroy : Component {
        SceneObject* stray = nullptr;
        void OnDestroy() override {
            stray->transform().SetParent(&transform(), false);
            (void)stray->transform().position();  // cached under the dying parent
        }
    };
    Engine engine;
    auto* stray = engine.CreateObject("stray");
    stray->transform().SetLocalPosition({1, 2, 3});
    auto* doomed = engine.CreateObject("doomed");
    doomed->transform().SetLocalPosition({100, 0, 0});
    doomed->transform().SetLocalScale({2, 2, 2});
    doomed->AddComponent<MoveInOnDestroy>()->stray = stray;
    engine.Destroy(doomed);
    engine.Step(0.02f);
    ASSERT_TRUE(IsAlive(stray));
    EXPECT_EQ(stray->transform().parent(), nullptr);
    EXPECT_EQ(stray->transform().position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(stray->transform().lossyScale(), (Vector3{1, 1, 1}));
}

}  // namespace
