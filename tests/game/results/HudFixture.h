/*
 * Builds the scene that the HUD tests run on and steps its time. SetUp keeps runs and file writing
 * out of the way; a test then calls Build, which fills the pointers at the bottom, and moves the
 * engine on with Frames or Seconds before it checks. A derived fixture can skip Build and make its
 * own objects on the same engine, in which case those pointers stay null. The objects belong to
 * the engine, so a pointer is no use once its object is destroyed.
 */
#pragma once
// A small level scene for the HUD tests: the UI manager with the HUD and its widgets, a game
// manager with its player, an event spot, and a gem icon template that flies in 0.4 s.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/ReceiveGem.h"
#include "game/runway/EventNode.h"
#include "game/runway/PlayerController.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

namespace hudtest {

constexpr float kDt = 1.f / 60;
inline const Vector3 kEnd{300, 1000, 0};  // gemAnimEndPosition, in gemHolder's space

class HudTest : public GameProcessTest {
  protected:
    HudTest() : GameProcessTest("strut-hud-test") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        GameManager::autoStartGame = false;  // no run starting by itself under the HUD
        Services::localAnalytics()->SetWriteFile(false);
    }

    void Build() {
        // Components start only at EndConstruction, when the references between HUD, UI manager,
        // player and event spot are all in place.
        engine.BeginConstruction();
        SceneObject* canvas = engine.CreateObject("Canvas");
        SceneObject* panel = engine.CreateObject("ingameMenu", &canvas->transform());
        hud = panel->AddComponent<IngameController>();
        // A widget goes under the panel unless a parent is given, as it is for the counter's text
        // and the end marker.
        auto child = [&](const char* name, SceneObject* parent = nullptr) {
            return engine.CreateObject(name, &(parent ? parent : panel)->transform());
        };
        hud->dragMeter = meter = child("dragMeter")->AddComponent<Image>();
        meter->type = Image::Type::Filled;
        meter->SetFillAmount(0);
        hud->dragMeterBackground = child("dragMeterBackground");
        hud->gemCounter = child("gemCounter");
        hud->gemCounterText = counter =
            child("gemCounterText", hud->gemCounter.get())->AddComponent<Text>();
        hud->eventText = caption = child("eventText")->AddComponent<Text>();
        hud->eventButtonText = button = child("eventButtonText")->AddComponent<Text>();
        hud->gemHolder = holder = child("gemHolder");
        // Being the holder's first child, the marker takes index 0 and the first flying icon index
        // 1. Sharing a parent also lets their local positions be compared directly.
        SceneObject* end = child("gemAnimEndPosition", holder);
        end->transform().SetLocalPosition(kEnd);
        hud->gemAnimEndPosition = end;
        hud->gemIcon =
            Template{"gemIcon", [](SceneObject& root) { root.AddComponent<ReceiveGem>(); }};

        ui = canvas->AddComponent<UIManager>();
        ui->ingameMenu = hud;

        SceneObject* p = engine.CreateObject("Player");
        player = p->AddComponent<PlayerController>();
        node = engine.CreateObject("EventNode")->AddComponent<EventNode>();
        player->eventNode = node;
        game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        game->player = player;
        engine.EndConstruction();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // Adding a half before the cast rounds to the nearest frame: 0.25 s is 15 frames and 0.45 s is
    // 27. A bare cast could lose a frame when the division lands just under a whole number.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    Engine engine;
    UIManager* ui = nullptr;
    IngameController* hud = nullptr;
    Image* meter = nullptr;
    Text* counter = nullptr;
    Text* caption = nullptr;
    Text* button = nullptr;
    SceneObject* holder = nullptr;
    PlayerController* player = nullptr;
    EventNode* node = nullptr;
    GameManager* game = nullptr;
};

}  // namespace hudtest
