#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/flow/ScreenTransition.h"
#include "game/events/AudienceCheer.h"
#include "game/flow/ScreenTransition.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "render/FrameRenderer.h"
#include "render/SceneRenderer.h"
#include "render/gl/EglContext.h"
#include "tests/support/ProcessTest.h"

namespace {

const std::string kModels = std::string(STRUT_TEST_SOURCE_DIR) + "/../../content/art/models";

class SetRenderTest : public GameProcessTest {};

// At the moment the scene loads the curtain's halves meet: no pixel of the scene behind (a blue
// background and a red box right in the middle) shows anywhere, on a phone's screen or a
// landscape window's; open at the wipe's full size, the scene shows again.
TEST_F(SetRenderTest, TheClosedWipeCoversEveryPixelAndTheOpenOneNone) {
    for (auto [w, h] : {std::pair{90, 195}, std::pair{200, 112}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ResetProcess();
        Screen::SetSize(w, h);
        EglContext context;
        ASSERT_TRUE(context.Create(w, h)) << context.error();
        FrameRenderer frame;
        ASSERT_TRUE(frame.Init("", kModels));
        auto pixels = [w = w, h = h] {
            std::vector<unsigned char> p(static_cast<size_t>(w) * h * 4);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
            return p;
        };
        Engine engine;
        engine.CreateObject("camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
        SceneObject* box = engine.CreateObject("box");
        box->transform().SetPosition({0, 0, 3});
        auto* r = box->AddComponent<MeshRenderer>();
        r->SetSharedMesh("Box");
        r->material = Material("box", {1, 0, 0, 1});
        auto* wipe =
            engine.Instantiate(ScreenTransitionTemplate())->GetComponent<ScreenTransition>();
        ASSERT_NE(wipe, nullptr);
        auto* opening = wipe->mainImage->gameObject().GetComponent<RectTransform>();

        opening->SetSizeDelta({0, 0});
        frame.Draw(engine, w, h);
        const std::vector<unsigned char> closed = pixels();
        int scene = 0;
        for (size_t i = 0; i < closed.size(); i += 4)
            // Every colour of the curtain is warm and light: much red, some green.
            if (closed[i] < 150 || closed[i + 1] < 50) ++scene;
        EXPECT_EQ(scene, 0) << "pixels of the scene showing through the closed wipe";

        opening->SetSizeDelta({ScreenTransition::kCoveredSize, ScreenTransition::kCoveredSize});
        frame.Draw(engine, w, h);
        const std::vector<unsigned char> open = pixels();
        int curtain = 0;
        for (size_t i = 0; i < open.size(); i += 4)
            if (open[i + 1] > 50) ++curtain;
        EXPECT_EQ(curtain, 0) << "pixels of the curtain left on the open screen";
    }
}

// The crowd is drawn instanced: its many onlookers share a few meshes, so showing every stand
// of a level adds at most one draw call per onlooker's mesh however many of them are in view.
TEST_F(SetRenderTest, TheCrowdAddsAFewDrawCallsForAllItsOnlookers) {
    Screen::SetSize(180, 320);
    EglContext context;
    ASSERT_TRUE(context.Create(180, 320)) << context.error();
    GameData::level = 7;
    Engine engine;
    GameScenes::Register(engine);
    engine.LoadSceneImmediately(2);
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
    // The stands of onlookers (the judges' applause has none, only its confetti).
    std::vector<AudienceCheer*> stands;
    for (AudienceCheer* s : engine.FindObjectsOfType<AudienceCheer>())
        if (!s->members.empty()) stands.push_back(s);
    size_t onlookers = 0;
    for (AudienceCheer* s : stands) onlookers += s->members.size();
    ASSERT_GT(onlookers, 50u);

    SceneRenderer scene;
    ASSERT_TRUE(scene.Init(kModels));
    scene.Draw(engine, 180, 320);
    const int withCrowd = scene.drawCalls();
    const int instancesWithCrowd = scene.instancesDrawn();
    for (AudienceCheer* s : stands) s->gameObject().SetActive(false);
    scene.Draw(engine, 180, 320);
    const int without = scene.drawCalls();
    const int onlookersDrawn = instancesWithCrowd - scene.instancesDrawn();

    EXPECT_GE(onlookersDrawn, 30) << "the stands in view";
    EXPECT_LE(withCrowd - without, 8) << "four looks, each standing or cheering";
}

}  // namespace
