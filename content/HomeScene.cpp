/*
 * Assembles the home scene in code: the apparel catalogue first, then camera, sound, interface and
 * game, the dressed model, and last the cheat menu, built on the object that carries the
 * interface.
 */
#include "content/HomeScene.h"

#include "content/ApparelCatalogue.h"
#include "content/CheatMenuContent.h"
#include "content/DressupModel.h"
#include "content/SceneRoots.h"
#include "flow/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void BuildHomeScene(Engine& engine) {
    AddApparelManager(*engine.CreateObject("Catalogue"));
    SceneRoots::CameraRig(engine);
    SceneRoots::SoundAndQuality(engine);
    UIManager* ui = SceneRoots::Interface(true);
    SceneRoots::Game(engine);
    // The model in the player's chosen pieces, where the home camera looks.
    BuildDressupModel(nullptr);
    BuildCheatMenu(engine, ui->gameObject());
}
