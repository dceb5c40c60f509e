#include "content/cheats/CheatMenu.h"

#include <vector>

#include "content/SceneFiles.h"
#include "content/runway/Runway.h"
#include "game/cheats/CheatMenu.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
// The holder BuildHud puts around a HUD piece, named as the piece.
SceneObject* HolderOf(SceneObject& piece) {
    Transform* parent = piece.transform().parent();
    return parent && parent->gameObject().name == piece.name ? &parent->gameObject() : &piece;
}
}  // namespace

CheatMenu* BuildCheatMenu(Engine& engine, SceneObject& screens) {
    // The menu and its code panel are a file (content/ui/CheatMenu.json), on a canvas of their
    // own above every game screen and the wipe, below the advertisements they test.
    SceneObject* canvas = SceneFiles::Instance("ui/CheatMenu.json", nullptr);
    CheatMenu* menu = canvas ? canvas->GetComponent<CheatMenu>() : nullptr;
    if (!menu) return nullptr;

    // The way in, an unmarked square in the top-left corner for those who know, is a file too
    // (content/ui/CheatButton.json). It sits among the game's screens, above those built before
    // it and below those built after it (the events, whose whole screen is theirs to touch).
    // Its press opens this menu, which lives in the other file.
    SceneObject* opener = SceneFiles::Instance("ui/CheatButton.json", &screens.transform());
    menu->cheatButton = opener;
    if (Button* button = opener ? opener->GetComponent<Button>() : nullptr) {
        const Ref<CheatMenu> target(menu);
        button->onClick.AddListener([target] {
            if (CheatMenu* m = target.get()) m->OpenCheatMenu();
        });
    }

    // Entry 0 of the sky choice leaves it to the level; the rest force one sky.
    std::vector<Material> skies = SkyThemes();
    menu->skyBoxes.push_back(skies.front());
    menu->skyBoxes.insert(menu->skyBoxes.end(), skies.begin(), skies.end());

    // What the switches work on, where the scene has it: the holders of the HUD's drag meter and
    // gem counter (the run shows and hides what is inside them, never the holders, so a switch
    // turned off keeps them hidden for the run), the run's face-cam holder and the player's gem
    // sparkle. The home screen has no run, so no drag meter, face cam or sparkle. The thumb
    // effects are found by their tag when the menu starts.
    if (UIManager* ui = screens.GetComponent<UIManager>())
        if (IngameController* hud = ui->ingameMenu.get()) {
            if (!ui->startFromHome && hud->dragMeter)
                menu->dragMeter = HolderOf(hud->dragMeter->gameObject());
            if (hud->gemCounter) menu->gemCounter = HolderOf(*hud->gemCounter);
        }
    menu->faceCam = engine.Find("faceCam");
    if (PlayerController* player = engine.FindObjectOfType<PlayerController>())
        if (player->pickUpGemParticles)
            menu->gemParticleTemplate = &player->pickUpGemParticles->gameObject();
    return menu;
}
