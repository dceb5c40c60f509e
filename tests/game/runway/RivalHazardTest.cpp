// Volumes that take rival walkers off the runway.
#include "game/runway/RemoveRivalHazard.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/runway/RivalFixture.h"

namespace {

using namespace rivaltest;

class RivalHazardTest : public RunwayTest {
  protected:
    SceneObject* Mover(const std::string& tag, float x) {
        SceneObject* obj = engine.CreateObject(tag + "Mover");
        obj->tag = tag;
        obj->transform().SetPosition({x, 0, 0});
        obj->AddComponent<Rigidbody>();
        obj->AddComponent<BoxCollider>();
        return obj;
    }
};

// A rival hazard entering the volume is destroyed at once (gone for every lookup); anything else
// that enters stays.
TEST_F(RivalHazardTest, DestroysEnteringRivalHazardsOnly) {
    SceneObject* remover = engine.CreateObject("RemoveRivalHazard");
    remover->AddComponent<BoxCollider>()->size = {6, 2, 2};
    remover->AddComponent<RemoveRivalHazard>();
    Ref<SceneObject> rival = Mover("RivalHazard", 10);
    Ref<SceneObject> hazard = Mover("Hazard", -10);
    Ref<SceneObject> player = Mover("Player", 12);
    Frames(3);
    ASSERT_TRUE(rival);

    for (SceneObject* o : {rival.get(), hazard.get(), player.get()})
        o->transform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(rival);
    EXPECT_EQ(engine.FindWithTag("RivalHazard"), nullptr);
    EXPECT_TRUE(hazard);
    EXPECT_TRUE(player);
}

}  // namespace
