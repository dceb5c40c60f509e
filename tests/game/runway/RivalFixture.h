#pragma once
// A small runway for the rival and hazard tests: fresh process state, a rival figure with the
// five garments of each outfit as plain objects, a body with six shapes, and a playing game
// manager with a player to measure distances from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/runway/PlayerController.h"
#include "game/runway/RivalOutfit.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "tests/support/ProcessTest.h"

namespace rivaltest {

inline std::vector<Ref<SceneObject>> Garments(SceneObject& parent, const std::string& set,
                                              bool shown) {
    SceneObject* group = SceneObject::Create(set, &parent.transform());
    std::vector<Ref<SceneObject>> out;
    for (int slot = 0; slot < kItemCount; ++slot) {
        SceneObject* g = SceneObject::Create(set + "." + std::to_string(slot), &group->transform());
        g->SetActive(shown);
        out.push_back(g);
    }
    return out;
}

// Wires a full authored outfit onto a rival component: women's outfits hidden, male clothes
// shown, accessories hidden, every shape weight at a marker value.
inline void Dress(RivalOutfit& r, float startWeight = 77) {
    SceneObject& root = r.gameObject();
    SceneObject* bodyObj = SceneObject::Create("body", &root.transform());
    auto* body = bodyObj->AddComponent<SkinnedMeshRenderer>();
    body->SetSharedMesh(Mesh{"RivalBody", {"B0", "B1", "B2", "B3", "B4", "B5"}});
    for (int i = 0; i < 6; ++i) body->SetBlendShapeWeight(i, startWeight);
    r.body = body;
    r.apparelT1 = Garments(root, "T1", false);
    r.apparelT2 = Garments(root, "T2", false);
    r.apparelT3 = Garments(root, "T3", false);
    r.maleApparel = Garments(root, "male", true);
    SceneObject* watch = SceneObject::Create("watch", &root.transform());
    watch->SetActive(false);
    r.watch = watch;
    for (int i = 0; i < 3; ++i) {
        SceneObject* e = SceneObject::Create("earrings" + std::to_string(i), &root.transform());
        e->SetActive(false);
        r.earrings.push_back(e);
    }
}

inline bool Shown(const std::vector<Ref<SceneObject>>& set, int slot) {
    return set[static_cast<size_t>(slot)]->activeSelf();
}

inline std::shared_ptr<AnimatorController> WalkController() {
    auto c = AnimatorController::Create("Walker");
    c->AddState("Idle", 1, true);
    c->AddState("Walk", 1, true);
    c->AddTransition("Idle", "Walk").WhenTrigger("Walk");
    return c;
}

class RunwayTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        // The tests decide when the run is on.
        GameManager::autoStartGame = false;
    }

    // A game manager that is playing, with a player at z.
    void AddPlayingGame(float playerZ) {
        player = engine.CreateObject("Player")->AddComponent<PlayerController>();
        player->transform().SetPosition({0, 0, playerZ});
        game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        game->player = player;
        game->playing = true;
    }
    void MovePlayerTo(float z) { player->transform().SetPosition({0, 0, z}); }
    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    Engine engine;
    GameManager* game = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace rivaltest
