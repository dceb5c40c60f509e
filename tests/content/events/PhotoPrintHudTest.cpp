// The photographer's print fills the screen while it holds, under the HUD: the level dots and
// their numbers must sit clear below the print's top border on the phones' and the tablets'
// shapes, not across its edge.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

class PhotoPrintHudTest : public LevelSceneFixture {
  protected:
    PhotoPrintHudTest() : LevelSceneFixture("strut-photo-print-hud") {}
    // The print's top border's depth, as a share of the view it fills.
    float PrintTop() {
        for (SceneObject* root : engine.RootObjects())
            if (root->name == "photoShot")
                if (Transform* top = root->transform().Find("photoShotCamera/photoPrint/top"))
                    return top->localScale().y;
        ADD_FAILURE() << "no photo print in the level";
        return 0;
    }
    SceneObject* Hud(const std::string& path) {
        for (SceneObject* root : engine.RootObjects())
            if (root->name == "Canvas")
                if (Transform* t = root->transform().Find(path)) return &t->gameObject();
        ADD_FAILURE() << "no " << path;
        return nullptr;
    }
};

TEST_F(PhotoPrintHudTest, TheLevelDotsClearThePrintsTopBorder) {
    const float top = PrintTop();
    ASSERT_GT(top, 0);
    const struct {
        const char* shape;
        int width, height;
    } screens[] = {
        {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:21", 1080, 2520}, {"3:4", 1536, 2048}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.shape);
        Screen::SetSize(s.width, s.height);
        engine.Step(1.f / 60);
        const float border = top * static_cast<float>(s.height);
        for (const char* piece :
             {"level1", "level3", "level5", "dot1", "dot5", "progressTrack", "progressDots"}) {
            SceneObject* o = Hud(std::string("ingameMenu/levelProgress/") + piece);
            ASSERT_NE(o, nullptr);
            // Screen rectangles run from the top-left corner: the piece's top, a hundredth of
            // the screen's height at least below the border.
            const Rect r = o->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_GT(r.y, border + 0.01f * static_cast<float>(s.height)) << piece;
        }
    }
}

}  // namespace
