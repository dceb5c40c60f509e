// The apparel catalogue as authored, and the home scene's dress-up model built from it: enough
// pieces a slot with every array as long as the pictures, a garment for every piece, each object
// named after its field, and the model standing in the home camera's view.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/GameScenes.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/runway/ApparelManager.h"
#include "game/runway/Dressup.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "tests/support/ProcessTest.h"

namespace {

// The engine is a member, so each test starts with its own, and a test picks for itself whether to
// load a scene or build just the manager.
class ApparelCatalogueTest : public GameProcessTest {
  protected:
    ApparelCatalogueTest() : GameProcessTest("strut-apparel-catalogue") {}
    // Returns null when the home scene has no model, which callers assert on. Saved pieces that a
    // test wants worn are written to GameData before this call.
    Dressup* LoadHome() {
        GameScenes::Register(engine);
        engine.LoadSceneImmediately(1);
        engine.Step(1.f / 60);
        return engine.FindObjectOfType<Dressup>();
    }
    Engine engine;
};

const Item kSlotItems[] = {Item::Wig, Item::MakeUp, Item::Top, Item::Skirt, Item::Shoes};

TEST_F(ApparelCatalogueTest, EverySlotHasSixDistinctPiecesWithAPictureAMeshAndAMaterialEach) {
    // The object handed in is called "holder", yet the manager must end up on one named
    // "ApparelManager" and be reachable through the static instance.
    AddApparelManager(*engine.CreateObject("holder"));
    ApparelManager* m = ApparelManager::instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name, "ApparelManager");
    for (Item slot : kSlotItems) {
        const std::string key(SlotKey(slot));
        SCOPED_TRACE(key);
        const ApparelData* data = m->DataFor(key);
        ASSERT_NE(data, nullptr);
        EXPECT_GE(data->pieceCount(), 6);
        // A piece is one index into all three arrays, so a shorter mesh or material list would be
        // read past its end.
        EXPECT_EQ(data->mesh.size(), data->ui.size());
        EXPECT_EQ(data->material.size(), data->ui.size());
        // Sets drop duplicates: six pieces of which two share an icon leave five entries, and the
        // size comparison after the loop fails.
        std::set<std::string> pictures, looks;
        std::set<std::tuple<float, float, float>> colours;
        for (int i = 0; i < data->pieceCount(); ++i) {
            const auto at = static_cast<size_t>(i);
            EXPECT_FALSE(data->mesh[at].name.empty()) << i;
            pictures.insert(data->ui[at]);
            // Alpha is left out, so two colours that differ only in transparency count as the
            // same.
            const Color c = data->material[at].color;
            colours.insert({c.r, c.g, c.b});
        }
        // Two pieces of a slot never share an icon or a colour.
        EXPECT_EQ(pictures.size(), data->ui.size());
        EXPECT_EQ(colours.size(), data->ui.size());
    }
    // Jewellery is worn by the make-up's index, so each make-up piece needs a jewellery entry at
    // the same position.
    EXPECT_GE(ApparelCatalogue::Jewellery().size(), m->makeupData.ui.size());
}

TEST_F(ApparelCatalogueTest, BothSceneKindsHoldTheCatalogue) {
    GameScenes::Register(engine);
    // The scenes replace one another in a single engine, so the instance must be live again after
    // each load.
    for (int scene : {1, 2, 3}) {
        engine.LoadSceneImmediately(scene);
        engine.Step(1.f / 60);
        ASSERT_TRUE(ApparelManager::instance) << "scene " << scene;
        EXPECT_EQ(ApparelManager::instance->hairData.pieceCount(),
                  ApparelCatalogue::PieceCount(Item::Wig));
    }
}

TEST_F(ApparelCatalogueTest, TheHomeModelHasAGarmentForEveryPieceNamedAfterItsField) {
    Dressup* d = LoadHome();
    ASSERT_NE(d, nullptr);
    // Pointers to members let one loop walk five differently named fields, each paired with the
    // slot whose catalogue it must match.
    const std::pair<std::vector<Ref<SceneObject>> Dressup::*, Item> lists[] = {
        {&Dressup::hairList, Item::Wig},   {&Dressup::makeupList, Item::MakeUp},
        {&Dressup::topList, Item::Top},    {&Dressup::skirtList, Item::Skirt},
        {&Dressup::heelList, Item::Shoes},
    };
    // Kept in the same order as the lists above, since one index reads both.
    const char* names[] = {"hairList", "makeupList", "topList", "skirtList", "heelList"};
    for (size_t s = 0; s < 5; ++s) {
        const auto& [field, slot] = lists[s];
        const std::vector<Ref<SceneObject>>& list = d->*field;
        SCOPED_TRACE(names[s]);
        // An assertion and not an expectation, because the loop below uses the garment's position
        // as an index into the catalogue's meshes.
        ASSERT_EQ(static_cast<int>(list.size()), ApparelCatalogue::PieceCount(slot));
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_TRUE(list[i]) << i;
            EXPECT_FALSE(list[i]->activeSelf()) << "nothing is worn in a new game";
            EXPECT_EQ(list[i]->transform().parent()->gameObject().name, names[s]);
            // Names count from zero: the first garment of a slot is its key followed by 0.
            EXPECT_EQ(list[i]->name, std::string(SlotKey(slot)) + std::to_string(i));
            // Every garment draws the catalogue's mesh.
            const MeshRenderer* r = list[i]->GetComponent<MeshRenderer>();
            // A garment may carry its renderer on its first child instead of on itself; one
            // without its own renderer must therefore have a child.
            if (!r)
                r = list[i]
                        ->transform()
                        .children()
                        .front()
                        ->gameObject()
                        .GetComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->sharedMesh(), ApparelCatalogue::Data(slot).mesh[i]);
        }
    }
    EXPECT_EQ(d->jewelryList.size(), d->makeupList.size());
    ASSERT_EQ(d->maleBody.size(), 3u);
    ASSERT_EQ(d->dragBody.size(), 3u);
    for (int part : {0, 1, 2}) EXPECT_TRUE(d->maleBody[part] && d->maleBody[part]->activeSelf());
    // Part 0 of the drag body is left unchecked, so it may be empty or already showing.
    for (int part : {1, 2}) EXPECT_TRUE(d->dragBody[part] && !d->dragBody[part]->activeSelf());
    ASSERT_TRUE(d->anim && d->rightShoulder && d->leftShoulder);
    EXPECT_EQ(d->anim->gameObject().name, "anim");
    EXPECT_EQ(d->rightShoulder->gameObject().name, "rightShoulder");
    EXPECT_EQ(d->leftShoulder->gameObject().name, "leftShoulder");
    EXPECT_NE(d->anim->runtimeAnimatorController()->FindState("EventIdle"), nullptr);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "Dressup"));
}

TEST_F(ApparelCatalogueTest, TheHomeModelWearsTheSavedPiecesInTheCamerasView) {
    // Each value is an index that must exist in its slot; 5 is the last one when a slot has six
    // pieces. Most of the values differ, so a piece read from the wrong field is likely to show.
    GameData::hair = 5;
    GameData::makeup = 2;
    GameData::top = 4;
    GameData::skirt = 3;
    GameData::heel = 5;
    Dressup* d = LoadHome();
    ASSERT_NE(d, nullptr);
    // Head and feet inside the home camera's picture, as the scene opens.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 feet = d->transform().position();
    // The second point, 1.8 units above the feet, stands for the head.
    for (Vector3 p : {feet, feet + Vector3{0, 1.8f, 0}}) {
        const Vector3 v = camera->WorldToViewportPoint(p);
        // Viewport coordinates run from 0 to 1 across the picture, so the limits leave a tenth
        // free at the sides and a twentieth at top and bottom. A positive z puts the point in
        // front of the camera.
        EXPECT_GT(v.z, 0);
        EXPECT_GT(v.x, 0.1f);
        EXPECT_LT(v.x, 0.9f);
        EXPECT_GT(v.y, 0.05f);
        EXPECT_LT(v.y, 0.95f);
    }
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);
    // Being active in the hierarchy also requires the list's parent object to be active, which the
    // garment's own flag would not show.
    EXPECT_TRUE(d->hairList[5]->activeInHierarchy());
    EXPECT_TRUE(d->makeupList[2]->activeInHierarchy());
    // No jewellery value is set above: it follows the make-up, index 2.
    EXPECT_TRUE(d->jewelryList[2]->activeInHierarchy());
    EXPECT_TRUE(d->topList[4]->activeInHierarchy());
    EXPECT_TRUE(d->skirtList[3]->activeInHierarchy());
    EXPECT_TRUE(d->heelList[5]->activeInHierarchy());
    // The reverse of a new game, where this male part shows and the drag part below is hidden.
    EXPECT_FALSE(d->maleBody[1]->activeInHierarchy());
    EXPECT_TRUE(d->dragBody[2]->activeInHierarchy());
    EXPECT_EQ(d->anim->GetCurrentStateName(), "EventIdle");
}

}  // namespace
