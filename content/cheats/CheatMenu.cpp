#include "content/cheats/CheatMenu.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/runway/Runway.h"
#include "game/cheats/CheatMenu.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Above every game screen and the wipe, below the advertisements it tests.
constexpr int kSortingOrder = 2000;
const Color kPanel{0.13f, 0.1f, 0.19f, 0.97f};
const Color kDim{0.05f, 0.03f, 0.08f, 0.7f};
const Color kField = Palette::kCard;
using Palette::kInk;
const Color kLight = Palette::kCard;
const Color kAccent = Palette::kPink;

Text* Caption(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
              const std::string& text, int fontSize, Text::Alignment align, Color color) {
    Text* t = UiKit::Caption(parent, name, at, size, text, fontSize, color, "");
    t->alignment = align;
    return t;
}

Image* Card(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    SceneObject* card = &UiKit::Box(parent, name, at, size)->gameObject();
    auto* image = card->AddComponent<Image>();
    image->sprite = "roundedLarge";
    image->color = kPanel;
    return image;
}

// A label on the left of a row, the control on the right.
constexpr float kLabelX = -250, kControlX = 180;
constexpr Vector2 kLabelSize{380, 100}, kControlSize{520, 100};

void RowLabel(SceneObject* card, const std::string& name, float y, const std::string& text) {
    Caption(card, name, {kLabelX, y}, kLabelSize, text, 46, Text::Alignment::MiddleLeft, kLight);
}

InputField* Field(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
                  InputField::ContentType type, int limit, const std::string& hint) {
    SceneObject* obj = &UiKit::Box(parent, name, at, size)->gameObject();
    auto* back = obj->AddComponent<Image>();
    back->sprite = "rounded";
    back->color = kField;
    auto* field = obj->AddComponent<InputField>();
    field->contentType = type;
    field->characterLimit = limit;
    field->textComponent = Caption(obj, "text", {0, 0}, {size.x - 50, size.y}, "", 50,
                                   Text::Alignment::MiddleLeft, kInk);
    Text* placeholder = Caption(obj, "placeholder", {0, 0}, {size.x - 50, size.y}, hint, 44,
                                Text::Alignment::MiddleLeft, Palette::kGrey);
    field->placeholder = placeholder;
    return field;
}

Dropdown* Choice(SceneObject* parent, const std::string& name, Vector2 at,
                 const std::vector<std::string>& options) {
    SceneObject* obj = &UiKit::Box(parent, name, at, kControlSize)->gameObject();
    auto* back = obj->AddComponent<Image>();
    back->sprite = "rounded";
    back->color = kField;
    auto* dropdown = obj->AddComponent<Dropdown>();
    dropdown->captionText = Caption(obj, "label", {0, 0}, {kControlSize.x - 50, kControlSize.y}, "",
                                    44, Text::Alignment::MiddleLeft, kInk);
    dropdown->AddOptions(options);
    return dropdown;
}

Button* Action(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
               const std::string& caption, std::function<void()> onClick) {
    Button* b = UiKit::MakeButton(parent, name, at, size, caption, std::move(onClick));
    auto* image = b->gameObject().GetComponent<Image>();
    image->sprite = "pill";
    if (auto* label = b->transform().Find("caption"))
        if (auto* t = label->gameObject().GetComponent<Text>()) {
            t->fontSize = 44;
            t->color = Palette::kWhite;
        }
    return b;
}

std::vector<std::string> OutfitNames() {
    std::vector<std::string> out;
    for (int i = 1; i <= 6; ++i)
        for (const char* v : {"a", "b"}) out.push_back("Outfit " + std::to_string(i) + v);
    return out;
}
// The holder BuildHud puts around a HUD piece, named as the piece.
SceneObject* HolderOf(SceneObject& piece) {
    Transform* parent = piece.transform().parent();
    return parent && parent->gameObject().name == piece.name ? &parent->gameObject() : &piece;
}
}  // namespace

CheatMenu* BuildCheatMenu(Engine& engine, SceneObject& screens) {
    SceneObject* canvas = UiKit::ScreenCanvas("cheatCanvas", kSortingOrder);
    auto* menu = canvas->AddComponent<CheatMenu>();

    // The way in: an unmarked square in the top-left corner, for those who know. It sits among
    // the game's screens, above those built before it and below those built after it (the
    // events, whose whole screen is theirs to touch).
    Button* opener = UiKit::MakeButton(&screens, "cheatButton", {-492, 1148}, {140, 140}, "",
                                       [menu] { menu->OpenCheatMenu(); });
    opener->gameObject().GetComponent<Image>()->color = Palette::kWhite.WithAlpha(0);
    UiKit::Pin(opener->gameObject().GetComponent<RectTransform>(), UiKit::kTopLeft);
    menu->cheatButton = &opener->gameObject();

    // The access code, asked once.
    SceneObject* input = UiKit::Panel(canvas, "cheatInputUI", true);
    input->GetComponent<Image>()->color = kDim;
    SceneObject* codeCard = &Card(input, "codeCard", {0, 200}, {900, 620})->gameObject();
    Caption(codeCard, "title", {0, 200}, {800, 120}, "Developer access", 70,
            Text::Alignment::MiddleCenter, kLight)
        ->font = "caption";
    menu->passwordInputfield = Field(codeCard, "passwordInputfield", {0, 30}, {720, 120},
                                     InputField::ContentType::Password,
                                     static_cast<int>(CheatMenu::kAccessCodeLength), "Code");
    Action(codeCard, "cancelButton", {-190, -180}, {320, 120}, "Cancel",
           [menu] { menu->CancelInput(); })
        ->gameObject()
        .GetComponent<Image>()
        ->color = {0.45f, 0.4f, 0.52f, 1};
    Action(codeCard, "acceptButton", {190, -180}, {320, 120}, "Enter",
           [menu] { menu->AcceptInput(); });
    input->SetActive(false);
    menu->cheatInputUI = input;

    // The menu itself.
    SceneObject* panel = UiKit::Panel(canvas, "cheatMenuUI", true);
    panel->GetComponent<Image>()->color = kDim;
    SceneObject* card = &Card(panel, "cheatCard", {0, 0}, {1040, 2160})->gameObject();
    Caption(card, "title", {0, 960}, {900, 130}, "Developer", 80, Text::Alignment::MiddleCenter,
            kAccent)
        ->font = "caption";

    float y = 830;
    constexpr float kRow = 125;
    RowLabel(card, "levelLabel", y, "Level");
    InputField* level = Field(card, "levelInputfield", {kControlX, y}, kControlSize,
                              InputField::ContentType::IntegerNumber, 11, "0");
    level->onEndEdit.AddListener([menu](const std::string&) { menu->changeLevelInput(); });
    menu->levelInputfield = level;
    y -= kRow;
    RowLabel(card, "gemsLabel", y, "Gems");
    InputField* gems = Field(card, "gemsInputfield", {kControlX, y}, kControlSize,
                             InputField::ContentType::IntegerNumber, 11, "0");
    gems->onEndEdit.AddListener([menu](const std::string&) { menu->changeGemsInput(); });
    menu->gemsInputfield = gems;
    y -= kRow;
    RowLabel(card, "levelInputLabel", y, "Test level");
    menu->levelInput =
        Choice(card, "levelInput", {kControlX, y},
               {"Normal play", "Long level", "Quick judges", "Expert level", "Expert level, gems"});
    y -= kRow;
    // Plays the chosen test level now (saved first: the level reads the choice when it loads).
    Action(card, "loadUALevelButton", {kControlX, y}, kControlSize, "Play test level", [menu] {
        Settings::SetInt("LevelUA", menu->levelSetting);
        if (LevelManager* lm = LevelManager::Existing())
            lm->LoadUALevel();
        else
            Log::Warning("CheatMenu: this scene has no level manager to load a test level with");
    });
    y -= kRow;
    RowLabel(card, "themeLabel", y, "Sky");
    menu->themeInput = Choice(card, "themeInput", {kControlX, y},
                              {"By level", "Blush", "Violet", "Lagoon", "Gold"});
    // Entry 0 leaves the choice to the level; the rest force one sky.
    std::vector<Material> skies = SkyThemes();
    menu->skyBoxes.push_back(skies.front());
    menu->skyBoxes.insert(menu->skyBoxes.end(), skies.begin(), skies.end());
    y -= kRow;
    RowLabel(card, "outfitLabel", y, "Outfit");
    menu->outfitUAInput = Choice(card, "outfitUAInput", {kControlX, y}, OutfitNames());
    y -= kRow + 20;

    // The six switches, two a row: green on, red off.
    struct Switch {
        const char* name;
        const char* caption;
        Ref<Image> CheatMenu::*image;
        void (CheatMenu::*toggle)();
    };
    const Switch switches[] = {
        {"glowFXButtonImage", "Glow", &CheatMenu::glowFXButtonImage, &CheatMenu::ToggleGlowFX},
        {"thumbFXButtonImage", "Thumb FX", &CheatMenu::thumbFXButtonImage,
         &CheatMenu::ToggleThumbFX},
        {"faceCamButtonImage", "Face cam", &CheatMenu::faceCamButtonImage,
         &CheatMenu::ToggleFaceCam},
        {"dragMeterButtonImage", "Drag meter", &CheatMenu::dragMeterButtonImage,
         &CheatMenu::ToggleDragMeter},
        {"gemCounterButtonImage", "Gems shown", &CheatMenu::gemCounterButtonImage,
         &CheatMenu::ToggleGemCounter},
        {"overwriteOutfitButtonImage", "Fixed outfit", &CheatMenu::overwriteOutfitButtonImage,
         &CheatMenu::ToggleOverwriteOutfit},
    };
    for (size_t i = 0; i < std::size(switches); ++i) {
        const Switch& s = switches[i];
        const float x = i % 2 == 0 ? -235.f : 235.f;
        auto toggle = s.toggle;
        Button* b = Action(card, s.name, {x, y}, {440, 110}, s.caption,
                           [menu, toggle] { (menu->*toggle)(); });
        menu->*s.image = b->gameObject().GetComponent<Image>();
        if (i % 2 == 1) y -= kRow;
    }
    y -= 20;

    // The advertisement tests, each with what came of it.
    struct AdTest {
        const char* button;
        const char* caption;
        const char* status;
        Ref<Text> CheatMenu::*text;
        void (CheatMenu::*run)();
    };
    const AdTest ads[] = {
        {"interstitialButton", "Interstitial", "interstitialStatus", &CheatMenu::interstitialStatus,
         &CheatMenu::doInterstitial},
        {"rewardedButton", "Rewarded", "rewardedStatus", &CheatMenu::rewardedStatus,
         &CheatMenu::doRewarded},
        {"bannerButton", "Banner", "bannerStatus", &CheatMenu::bannerStatus, &CheatMenu::doBanner},
    };
    for (const AdTest& a : ads) {
        auto run = a.run;
        Action(card, a.button, {-235, y}, {440, 110}, a.caption, [menu, run] { (menu->*run)(); })
            ->gameObject()
            .GetComponent<Image>()
            ->color = {0.42f, 0.36f, 0.85f, 1};
        menu->*a.text = Caption(card, a.status, {235, y}, {440, 110}, "", 44,
                                Text::Alignment::MiddleLeft, kLight);
        y -= kRow;
    }
    y -= 30;

    // The only ways out: both reload the level, which then waits on its start menu.
    Action(card, "resetButton", {-235, y}, {440, 130}, "Reload",
           [menu] { menu->ResetCheatButton(); })
        ->gameObject()
        .GetComponent<Image>()
        ->color = {0.45f, 0.4f, 0.52f, 1};
    Action(card, "saveButton", {235, y}, {440, 130}, "Save & reload",
           [menu] { menu->SaveThemeSettings(); });
    // Under them, the player's own sound switch: it is stored at once, as the home screen's is,
    // so it needs no reload.
    Button* sound = Action(card, "soundButtonImage", {0, y - 130}, {440, 100}, "Sound",
                           [menu] { menu->ToggleSound(); });
    menu->soundButtonImage = sound->gameObject().GetComponent<Image>();
    panel->SetActive(false);
    menu->cheatMenuUI = panel;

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
