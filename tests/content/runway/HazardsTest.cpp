// The authored hazards and rivals: what the generator and the player's contacts rely on, and
// the rivals' outfits and animations as the runway code drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/runway/Hazards.h"
#include "game/runway/EventNode.h"
#include "game/runway/HazardDrag.h"
#include "game/runway/HazardMovement.h"
#include "game/runway/RemoveRivalHazard.h"
#include "game/runway/RivalController.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/ProcessTest.h"

namespace {

class HazardContentTest : public GameProcessTest {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60);
    }

    // An outfit as authored: five garments of their own, women's hidden, male shown.
    static void ExpectAuthoredOutfit(const RivalOutfit& r) {
        for (const auto* set : {&r.apparelT1, &r.apparelT2, &r.apparelT3, &r.maleApparel}) {
            ASSERT_EQ(set->size(), static_cast<size_t>(kItemCount));
            for (const auto& g : *set) {
                ASSERT_TRUE(g);
                EXPECT_EQ(g->activeSelf(), set == &r.maleApparel) << g->name;
            }
        }
        ASSERT_EQ(r.earrings.size(), 3u);
        for (const auto& e : r.earrings) ASSERT_TRUE(e);
        ASSERT_TRUE(r.watch);
        EXPECT_EQ(r.watch->name, "watch");
        ASSERT_TRUE(r.body);
        EXPECT_EQ(r.body->gameObject().name, "body");
        EXPECT_EQ(r.body->blendShapeCount(), 6);
        EXPECT_EQ(r.maxPieces, 3);
    }

    Engine engine;
};

// The generator's order and the player's contact tags, each with a real trigger volume on the
// spawned root (the player's contact destroys the hazard's root, the remover the walker's).
TEST_F(HazardContentTest, TemplatesInTheGeneratorsOrderWithTaggedTriggers) {
    const std::vector<Template> templates = HazardTemplates();
    ASSERT_GE(templates.size(), 5u);
    EXPECT_EQ(templates[0].name.rfind("RivalHazard", 0), 0u);
    for (size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE(templates[i].name);
        EXPECT_NE(templates[i].name.rfind("HazardPattern", 0), 0u);
        SceneObject* root = engine.Instantiate(templates[i]);
        EXPECT_EQ(root->tag, i == 0 ? "RivalHazard" : "Hazard");
        auto* volume = root->GetComponent<Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        EXPECT_FALSE(root->GetComponentsInChildren<MeshRenderer>().empty());
        EXPECT_EQ(root->GetComponent<HazardMovement>() != nullptr, i == 3);
        EXPECT_EQ(root->GetComponent<HazardDrag>() != nullptr, i == 0);
        if (auto* box = dynamic_cast<BoxCollider*>(volume)) {
            EXPECT_GT(box->size.x, 0.5f);
            EXPECT_GE(box->size.y, 1.0f);
            EXPECT_GT(box->size.z, 0.3f);
        }
    }
    EXPECT_TRUE(Log::Lines().empty());
}

// The walker: outfit fields wired to objects named after them, an animator that knows "Walk",
// and a body of her own so that volumes without one meet her.
TEST_F(HazardContentTest, WalkerIsAuthoredForItsComponent) {
    SceneObject* root = engine.Instantiate(HazardTemplates()[0]);
    auto* walker = root->GetComponent<HazardDrag>();
    ASSERT_NE(walker, nullptr);
    ExpectAuthoredOutfit(*walker);
    ASSERT_TRUE(walker->anim);
    EXPECT_EQ(walker->anim->gameObject().name, "anim");
    const auto& controller = *walker->anim->runtimeAnimatorController();
    EXPECT_TRUE(controller.Validate().empty());
    EXPECT_NE(controller.FindState("Walk"), nullptr);
    EXPECT_NE(root->GetComponent<Rigidbody>(), nullptr);

    Frames(1);
    int worn = 0;
    for (int slot = 0; slot < kItemCount; ++slot)
        worn += walker->TierApparel(walker->rivalClothingTier)->at(slot)->activeSelf();
    EXPECT_EQ(worn, 3);
    walker->anim->SetTrigger("Walk");
    Frames(1);
    EXPECT_EQ(walker->anim->GetCurrentStateName(), "Walk");
}

// A spawned walker walking into a remover goes whole, figure and all.
TEST_F(HazardContentTest, RemoverTakesTheWholeWalker) {
    SceneObject* remover = engine.CreateObject("RemoveRivalHazard");
    remover->transform().SetPosition({0, 0, 10});
    remover->AddComponent<BoxCollider>()->size = {8, 3, 1};
    remover->AddComponent<RemoveRivalHazard>();
    Ref<SceneObject> walker = engine.Instantiate(HazardTemplates()[0], {1, 0, 20}, Quaternion{});
    Frames(3);
    ASSERT_TRUE(walker);
    const size_t before = engine.objectCount();
    walker->transform().SetPosition({1, 0, 10.2f});
    Frames(3);
    EXPECT_FALSE(walker);
    EXPECT_EQ(engine.FindObjectOfType<HazardDrag>(), nullptr);
    EXPECT_LT(engine.objectCount(), before - 20);
}

// The event rival stands under her spot, named after the node's field, with the performance
// animations her callers fire (states named as their triggers, as the singing event asks).
TEST_F(HazardContentTest, EventRivalIsBuiltAtTheSpot) {
    SceneObject* spot = engine.CreateObject("EventSpot");
    spot->transform().SetPosition({0, 0, 80});
    auto* node = spot->AddComponent<EventNode>();
    SceneObject* target = SceneObject::Create("eventTarget", &spot->transform());
    target->transform().SetLocalPosition({0, 0, 1});
    node->eventTarget = target;

    RivalController* rival = BuildEventRival(*spot);
    ASSERT_NE(rival, nullptr);
    node->rival = rival;
    EXPECT_EQ(rival->gameObject().name, "rival");
    EXPECT_EQ(rival->transform().parent(), &spot->transform());
    EXPECT_EQ(rival->eventNode.get(), node);
    ExpectAuthoredOutfit(*rival);
    ASSERT_TRUE(rival->microphone);
    EXPECT_EQ(rival->microphone->name, "microphone");
    EXPECT_FALSE(rival->microphone->activeSelf());
    ASSERT_TRUE(rival->eventWinnerConfetti);
    EXPECT_EQ(rival->eventWinnerConfetti->gameObject().name, "eventWinnerConfetti");
    ASSERT_TRUE(rival->rivalAnimator);
    EXPECT_EQ(rival->rivalAnimator->gameObject().name, "rivalAnimator");
    const auto& controller = *rival->rivalAnimator->runtimeAnimatorController();
    EXPECT_TRUE(controller.Validate().empty());

    Frames(1);
    EXPECT_FALSE(rival->eventWinnerConfetti->isPlaying());
    for (const char* name : {"EventSingGood", "EventSingBad", "EventPoseGood", "EventPoseBad",
                             "EventDanceGood", "EventDanceBad", "EventEndGood", "EventEndBad"}) {
        SCOPED_TRACE(name);
        rival->rivalAnimator->SetTrigger(name);
        Frames(1);
        EXPECT_EQ(rival->rivalAnimator->GetCurrentStateName(), name);
    }
    rival->DoSingingAnimation(true);
    Frames(1);
    EXPECT_EQ(rival->rivalAnimator->GetCurrentStateName(), "EventSingGood");
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
