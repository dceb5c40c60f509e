/*
 * Checks how a camera maps between world and screen, which camera counts as the main one, and
 * which overlays a base camera draws. The fixture owns the engine and fixes the screen size, and
 * the tests build their cameras through one helper. Projection is checked against points worked
 * out by hand and then by going there and back. The main camera and stack tests change tags, flags
 * and object state between queries, so their steps depend on the ones before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "tests/support/ProcessTest.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public EngineProcessTest {
  protected:
    // The size is set before each test because the projection numbers depend on it and one test
    // shrinks the screen to nothing. 1000 by 2000 gives an aspect of 0.5 and a centre at (500,
    // 1000).
    void SetUp() override {
        EngineProcessTest::SetUp();
        Screen::SetSize(1000, 2000);
    }
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject* o = engine.CreateObject(name);
        o->tag = tag;
        return o->AddComponent<Camera>();
    }
    // The test framework builds a new fixture for each test, so no camera carries over from one
    // test to the next.
    Engine engine;
};

TEST_F(CameraTest, ProjectionFollowsTheViewAxes) {
    Camera* cam = MakeCamera("Cam");
    cam->fieldOfView = 90;  // half-height at depth d is d
    // Straight ahead: the screen centre, z the distance; +X right, +Y up.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {500, 1000, 5}, 1e-3f, "centre");
    // At depth 5 the half-height is 5, so y = 5 lies on the top edge; the half-width is 5 * 0.5 =
    // 2.5, which puts x = 2.5 on the right edge.
    ExpectNear(cam->WorldToScreenPoint({0, 5, 5}), {500, 2000, 5}, 1e-2f, "top edge");
    ExpectNear(cam->WorldToScreenPoint({2.5f, 0, 5}), {1000, 1000, 5}, 1e-2f,
               "right edge (aspect 0.5)");

    // Turned to face -Z (180° about Y): world +X is now on the left.
    cam->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    Vector3 p = cam->WorldToScreenPoint({1, 0, -5});
    EXPECT_LT(p.x, 500);
    // The point is about 5.1 from the camera in a straight line, but z is 5: it measures depth
    // along the view axis.
    EXPECT_NEAR(p.z, 5, 1e-4f);

    cam->orthographic = true;
    cam->orthographicSize = 4;
    cam->transform().SetLocalRotation({});
    // The half-height is 4 and the half-width 2 at any depth, so x is 500 + 500 * 1/2 = 750 and y
    // is 1000 + 1000 * 2/4 = 1500.
    ExpectNear(cam->WorldToScreenPoint({1, 2, 30}), {750, 1500, 30}, 1e-3f,
               "orthographic ignores depth");
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        const char* name;
        bool ortho;
        Vector3 position;
        Quaternion rotation;
    };
    // The turned cameras use uneven angles on two or three axes, so a swapped axis or a wrong
    // rotation order would not cancel out unseen.
    const std::vector<Case> cameras = {
        {"perspective at origin", false, {}, {}},
        {"perspective moved and turned", false, {3, 7, -12}, Quaternion::Euler(25, -40, 10)},
        {"orthographic turned", true, {-2, 1, 4}, Quaternion::Euler(-10, 130, 0)},
    };
    const std::vector<Vector3> worlds = {{0, 0, 5}, {1.5f, -2, 9}, {-4, 3, 20}, {0.1f, 0.2f, 0.5f}};
    // x and y are pixels, two of the points being opposite corners of the screen; z is the depth
    // in world units, which the way back to the world needs.
    const std::vector<Vector3> screens = {
        {0, 0, 1}, {500, 1000, 10}, {1000, 2000, 3}, {123, 1777, 42}};
    for (const auto& c : cameras) {
        Camera* cam = MakeCamera(c.name);
        cam->orthographic = c.ortho;
        cam->transform().SetLocalPosition(c.position);
        cam->transform().SetLocalRotation(c.rotation);
        for (Vector3 w : worlds) {
            // Place the point in front of this camera, then project and back.
            Vector3 world = cam->transform().TransformPoint(w);
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, 1e-3f,
                       c.name);
        }
        for (Vector3 s : screens) {
            // The tolerance is in pixels here, so it is looser than the one for world units above.
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-2f, c.name);
            // The ray through a pixel passes through that pixel's world point at every depth.
            Ray ray = cam->ScreenPointToRay(s);
            EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f) << c.name;
            // Only x and y are compared: the ray's direction has length 1, so 7 along a slanted
            // perspective ray is a depth of less than 7.
            Vector3 onRay = cam->WorldToScreenPoint(ray.GetPoint(7));
            EXPECT_NEAR(onRay.x, s.x, 2e-2f) << c.name;
            EXPECT_NEAR(onRay.y, s.y, 2e-2f) << c.name;
        }
    }
}

TEST_F(CameraTest, MainCameraIsTheShownTaggedBaseCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Other");
    Camera* overlay = MakeCamera("Overlay", "MainCamera");
    overlay->isOverlay = true;
    // Neither camera qualifies: one lacks the tag, the other has it but is an overlay.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera("Main", "MainCamera");
    EXPECT_EQ(Camera::main(), main);
    main->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main->gameObject().SetActive(true);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

// The main camera is asked for every frame and the cameras are kept between changes; what
// changes without a structural change (a tag, enabling, the overlay flag) is read on each ask,
// and the earliest object wins whatever order its camera came in.
TEST_F(CameraTest, MainCameraFollowsTagsEnablingAndOverlayBetweenAsks) {
    Camera* early = MakeCamera("Early");
    Camera* late = MakeCamera("Late", "MainCamera");
    EXPECT_EQ(Camera::main(), late);
    early->gameObject().tag = "MainCamera";
    // Late was the answer a moment ago, so an answer kept from the last ask would fail here.
    EXPECT_EQ(Camera::main(), early) << "tagged later, made earlier";
    early->isOverlay = true;
    EXPECT_EQ(Camera::main(), late);
    early->isOverlay = false;
    early->SetEnabled(false);
    EXPECT_EQ(Camera::main(), late);
    early->SetEnabled(true);
    late->gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), early);
    early->gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);

    // A camera added to an object made before the others ranks by its object.
    SceneObject* first = engine.CreateObject("First");
    SceneObject* second = engine.CreateObject("Second");
    second->tag = first->tag = "MainCamera";
    // The later object gets its camera first, so the order of the components is the reverse of the
    // order of the objects.
    Camera* onSecond = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), onSecond);
    Camera* onFirst = first->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), onFirst);
    engine.Destroy(first);
    // No step has run since the destroy was asked for, yet the camera has already stopped
    // counting.
    EXPECT_EQ(Camera::main(), onSecond) << "a pending destroy";
}

TEST_F(CameraTest, StackTakesOverlayCamerasOnceAndDrawsOnlyLiveShownOnes) {
    Camera* base = MakeCamera("Main", "MainCamera");
    Camera* notOverlay = MakeCamera("Preview");
    // A base camera is refused with false and a warning, whereas adding an overlay that is already
    // in the stack returns true.
    EXPECT_FALSE(base->AddToStack(notOverlay));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not an overlay camera"));

    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    a->isOverlay = b->isOverlay = true;
    EXPECT_TRUE(base->AddToStack(a));
    EXPECT_TRUE(base->AddToStack(b));
    EXPECT_TRUE(base->AddToStack(a));  // already there: no second entry
    EXPECT_EQ(base->cameraStack.size(), 2u);
    EXPECT_EQ(base->StackToDraw(), (std::vector<Camera*>{a, b}));

    a->gameObject().SetActive(false);
    // Hiding only filters what is drawn, and the rest keep the order in which they were added.
    EXPECT_EQ(base->StackToDraw(), (std::vector<Camera*>{b}));
    engine.Destroy(&b->gameObject());
    // The step carries out the destroy. The stack then has nothing to draw, since A is still
    // hidden and B is gone.
    engine.Step(1.f / 60);
    EXPECT_TRUE(base->StackToDraw().empty());
}

TEST_F(CameraTest, ZeroSizedScreenStaysFinite) {
    Camera* cam = MakeCamera("Cam");
    // With no height the aspect would be 0 / 0, and a NaN from it would spread into the projected
    // point.
    Screen::SetSize(0, 0);
    Vector3 p = cam->WorldToScreenPoint({1, 1, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // At depth 0 the point lies in the camera's own plane, where a perspective divide would be by
    // zero.
    Vector3 inPlane = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

}  // namespace
