#include "content/flow/LevelScene.h"

#include <utility>
#include <vector>

#include "content/Palette.h"
#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/cheats/CheatMenu.h"
#include "content/events/EventPanels.h"
#include "content/flow/SceneRoots.h"
#include "content/runway/ApparelCatalogue.h"
#include "content/runway/Hazards.h"
#include "content/runway/PlayerController.h"
#include "content/runway/Runway.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/EventNode.h"
#include "game/runway/Judge.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerCamMirror.h"
#include "game/runway/PlayerController.h"
#include "game/runway/RivalController.h"
#include "game/shop/ShopController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void BuildLevelScene(Engine& engine, PlayerController::CharacterModel build) {
    AddApparelManager(*engine.CreateObject("Catalogue"));
    SceneRoots::CameraRig(engine);
    SceneRoots::Level(engine);
    SceneRoots::SoundAndQuality(engine);
    UIManager* ui = SceneRoots::Interface(false);
    SceneObject* canvas = &ui->gameObject();
    // The start menu: the whole screen is its start control, with a prompt.
    SceneObject* menuMain = UiKit::Panel(canvas, "menuMain");
    menuMain->SetActive(false);
    Button* start = UiKit::MakeButton(menuMain, "startControl", {0, 0}, {1125, 2436}, "", [] {
        if (GameManager* game = GameManager::Instance()) game->StartGame();
    });
    start->gameObject().GetComponent<Image>()->color = Palette::kClear;
    // The whole screen, whatever its shape.
    start->gameObject().GetComponent<RectTransform>()->Stretch();
    Text* prompt = UiKit::Label(menuMain, "prompt", {0, -600}, {900, 160}, "Tap to strut", 110);
    prompt->raycastTarget = false;
    prompt->alignment = Text::Alignment::MiddleCenter;
    prompt->font = "caption";
    prompt->color = Palette::kHotPink;
    UiKit::Outline(prompt);
    ui->menuMain = menuMain;
    // The shop, from the start menu: over the start control, so its tap does not start the run.
    Button* shop = UiKit::MakeButton(menuMain, "shopButton", {-400, 700}, {220, 120}, "SHOP", [] {
        if (UIManager* u = UIManager::Instance.get()) u->OpenShop();
    });
    shop->gameObject().GetComponent<Image>()->sprite = "pill";
    if (Text* caption = shop->gameObject().GetComponentInChildren<Text>()) {
        caption->font = "caption";
        caption->fontSize = 56;
        caption->color = Palette::kWhite;
    }
    ui->shopButton = &shop->gameObject();
    // The open shop lies over the start menu, so its taps never start the run.
    if (ui->shopMenu) ui->shopMenu->transform().SetAsLastSibling();

    // The run: the player, and the runway the generator lays out on the scene's first frame
    // with the pick-ups, the hazards and the rival at the stage's event spot.
    PlayerController* player = BuildPlayer(engine, build);
    // At the foot of the runway: the generator lays the first part from z = -22.2 on.
    player->transform().SetPosition({0, 0, -24});
    RunwayInputs runway;
    runway.wearableTemplates = WearableTemplates();
    runway.hazardTemplates = HazardTemplates();
    runway.addEventRival = [](SceneObject& spot, EventNode& node) {
        node.rival = BuildEventRival(spot);
    };
    BuildRunway(engine, runway);
    // Past the finish line the player walks up to the judges by himself; the waypoints ride on
    // the finish line, which the generator moves to the end of the runway.
    SetTargetLocations(*player, {{0, 0, 4}, {0, 0, 8}, {0, 0, 11}});
    SceneObject* finish = engine.Find("finishLine");
    SceneObject* waypoints = engine.Find("targetLocations");
    if (finish && waypoints) waypoints->transform().SetParent(&finish->transform(), true);

    // The judges past the waypoints, and the player's finish and event pieces.
    std::vector<Judge*> judges = BuildJudges(engine);
    BuildPlayerFinish(*player, judges);
    LevelManager* level = engine.Find("LevelManager")->GetComponent<LevelManager>();
    for (Judge* judge : judges) level->judges.push_back(judge);
    // The developer menu's button over the start menu and the result screens, under the events.
    BuildCheatMenu(engine, *canvas);
    // The four events' panels, hidden until the player stands at the event spot.
    level->eventDance = EventPanels::Dance(*canvas);
    level->eventSing = EventPanels::Sing(*canvas);
    level->eventPose = EventPanels::Pose(*canvas);
    level->eventTwerk = EventPanels::Twerk(*canvas);
    // A sting as the result screen opens (content/scenes/music/).
    if (ui->winMenu) SceneRoots::MusicFromFile(ui->winMenu->gameObject(), "stingWin");
    if (ui->loseMenu) SceneRoots::MusicFromFile(ui->loseMenu->gameObject(), "stingLose");
    // Each event's own music while its panel shows; the event has stopped the runway's. The
    // panels are files: the music goes with each rebuilt by the reload key too. A panel whose
    // file cannot be read is missing (its problems are logged).
    const std::pair<const Ref<SceneObject>*, const char*> eventMusic[] = {
        {&level->eventDance, "musicDance"},
        {&level->eventSing, "musicSong"},
        {&level->eventPose, "musicPhotoshoot"},
        {&level->eventTwerk, "musicTwerk"}};
    for (const auto& [panel, clip] : eventMusic)
        if (*panel)
            SceneFiles::Library().Extend(
                **panel, [clip = clip](SceneObject& p) { SceneRoots::MusicFromFile(p, clip); });
    // The face-cam copy of the player on the HUD's mirror panel.
    if (ui->mirror) {
        PlayerCamMirror* mirror = BuildPlayerMirror(*player, *ui->mirror);
        if (ui->ingameMenu) ui->ingameMenu->playerMirror = mirror;
    }

    SceneRoots::Game(engine)->player = player;
}
