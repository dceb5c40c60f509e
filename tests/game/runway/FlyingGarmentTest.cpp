// The garment thrown off the body and the pick-up's pop: a copy of what is shown that flies,
// falls, fades and goes once, leaving the garment itself alone.
#include <gtest/gtest.h>

#include <cmath>

#include "game/runway/FlyingGarment.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/MeshRenderer.h"
#include "tests/support/ProcessTest.h"

namespace {

constexpr float kFrame = 1.f / 60;

class FlyingGarmentTest : public EngineProcessTest {
  protected:
    // A wig on a head 1.7 above the floor: its own piece, a shown curl and a hidden one.
    void SetUp() override {
        EngineProcessTest::SetUp();
        SceneObject* head = engine.CreateObject("head");
        head->transform().SetPosition({0.5f, 1.7f, 3});
        garment = SceneObject::Create("wig", &head->transform());
        garment->transform().SetLocalScale({0.3f, 0.2f, 0.3f});
        Piece(*garment, {1, 0.5f, 0.8f, 1});
        Piece(*SceneObject::Create("curl", &garment->transform()), {1, 1, 0, 1});
        SceneObject* hidden = SceneObject::Create("other", &garment->transform());
        Piece(*hidden, {0, 0, 1, 1});
        hidden->SetActive(false);
        garment->SetActive(false);  // already taken off the body
    }
    static void Piece(SceneObject& o, Color c) {
        auto* r = o.AddComponent<MeshRenderer>();
        r->SetSharedMesh("Sphere");
        r->SetColor(c);
    }
    int Flying() const {
        return static_cast<int>(engine.FindObjectsOfType<FlyingGarment>().size());
    }

    Engine engine;
    SceneObject* garment = nullptr;
};

TEST_F(FlyingGarmentTest, AThrownGarmentFliesFallsFadesAndGoesOnce) {
    FlyingGarment* flying = FlyingGarment::Throw(*garment, {2, 4, 0}, {0, 0, 360});
    ASSERT_NE(flying, nullptr);
    Ref<SceneObject> copy(&flying->gameObject());
    // A copy of what was shown, where the garment was; the garment itself untouched.
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_NEAR(Vector3::Distance(copy->transform().position(), {0.5f, 1.7f, 3}), 0, 1e-4f);
    EXPECT_NEAR(copy->transform().lossyScale().x, 0.3f, 1e-4f);
    EXPECT_EQ(copy->GetComponentsInChildren<MeshRenderer>().size(), 2u);
    EXPECT_FALSE(garment->activeSelf());
    EXPECT_EQ(garment->transform().childCount(), 2u);

    const Quaternion startTurn = copy->transform().rotation();
    float top = 0, lastY = 0, lastX = 0, lastScale = 1, lastAlpha = 1;
    bool fell = false, turned = false;
    int frames = 0;
    while (copy && frames < 600) {
        engine.Step(kFrame);
        ++frames;
        if (!copy) break;
        const Vector3 p = copy->transform().position();
        EXPECT_GE(p.y, flying->floorY - 1e-4f) << "through the floor";
        EXPECT_GE(p.x, lastX - 1e-4f) << "thrown one way";
        top = std::max(top, p.y);
        if (p.y < lastY - 1e-4f) fell = true;
        const Quaternion q = copy->transform().rotation();
        if (std::fabs(q.x * startTurn.x + q.y * startTurn.y + q.z * startTurn.z +
                      q.w * startTurn.w) < 0.99f)
            turned = true;
        const float scale = copy->transform().localScale().x / 0.3f;
        EXPECT_LE(scale, lastScale + 1e-5f);
        const float alpha = copy->GetComponent<MeshRenderer>()->color().a;
        EXPECT_LE(alpha, lastAlpha + 1e-5f);
        lastY = p.y, lastX = p.x, lastScale = scale, lastAlpha = alpha;
    }
    EXPECT_FALSE(copy) << "still there after " << frames << " frames";
    // Gone at the end of its life, not before and not long after.
    EXPECT_NEAR(frames * kFrame, 0.9f, 2 * kFrame);
    EXPECT_GT(top, 1.7f + 0.3f) << "up first";
    EXPECT_TRUE(fell);
    EXPECT_TRUE(turned);
    EXPECT_LT(lastScale, 0.5f);
    EXPECT_LT(lastAlpha, 0.2f);
    EXPECT_EQ(Flying(), 0);
    // The garment is still there to be put on again, and nothing more goes.
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    ASSERT_NE(garment->transform().parent(), nullptr);
    EXPECT_EQ(garment->GetComponentsInChildren<MeshRenderer>(true).size(), 3u);
}

TEST_F(FlyingGarmentTest, APopSwellsInPlaceAndFades) {
    garment->SetActive(true);
    FlyingGarment* pop = FlyingGarment::Throw(*garment, {}, {});
    pop->gravity = 0;
    pop->lifetime = 0.3f;
    pop->endScale = 1.8f;
    pop->fadeFrom = 0;
    Ref<SceneObject> copy(&pop->gameObject());
    engine.Step(kFrame);
    for (int i = 0; i < 14; ++i) engine.Step(kFrame);
    ASSERT_TRUE(copy);
    EXPECT_NEAR(Vector3::Distance(copy->transform().position(), {0.5f, 1.7f, 3}), 0, 1e-4f);
    EXPECT_GT(copy->transform().localScale().x, 0.3f * 1.3f);
    EXPECT_LT(copy->GetComponent<MeshRenderer>()->color().a, 0.6f);
    for (int i = 0; i < 5; ++i) engine.Step(kFrame);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(garment->activeSelf());
}

}  // namespace
