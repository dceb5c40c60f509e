/*
 * Builds screens and scenes from JSON files and can check all the content files for faults. The
 * registry ties text names to component types, fields and methods; one library, shared by the
 * whole process, combines that registry with a content folder and the copies built into the
 * program. Instance, Fill, InstanceScene and the file templates all go through that library. Check
 * uses it too, but has it forget its parsed files before and after, and builds on an engine of its
 * own.
 */
#include "content/SceneFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/events/EventSceneTypes.h"
#include "content/flow/LevelSceneTypes.h"
#include "content/flow/LevelTemplates.h"
#include "content/results/ResultsSceneTypes.h"
#include "content/runway/ApparelCatalogue.h"
#include "content/shop/ShopSceneTypes.h"
#include "game/cheats/CheatMenu.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopController.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonReader.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The copies of content/*.json made at build time (cmake/EmbedContent.cmake).
const std::vector<std::pair<std::string, std::string>>& BuiltInContentFiles();

namespace {
// Each entry pairs a text name with a pointer to a member. When a member is renamed in code the
// text can stay, so whatever refers to it by name depends on the string here and not on the C++
// name.
void RegisterGameTypes(ComponentRegistry& r) {
    r.Add<LoseController>("LoseController")
        .Field("overlay", &LoseController::overlay)
        .Field("FailTextTransform", &LoseController::FailTextTransform)
        .Field("ElasticCurve", &LoseController::ElasticCurve)
        .Field("rvGroup", &LoseController::rvGroup)
        .Field("rvButton", &LoseController::rvButton)
        .Field("popinCurve", &LoseController::popinCurve)
        .Field("continueBoxRect", &LoseController::continueBoxRect)
        .Field("countdownCircle", &LoseController::countdownCircle)
        .Field("countdownText", &LoseController::countdownText)
        .Field("bribeText", &LoseController::bribeText)
        .Field("reviveText", &LoseController::reviveText)
        .Field("noThanksText", &LoseController::noThanksText)
        .Field("noThanksButton", &LoseController::noThanksButton)
        .Field("timeCount", &LoseController::timeCount)
        .Field("countDownTime", &LoseController::countDownTime)
        .Method("Revive", &LoseController::Revive)
        .Method("NoThanks", &LoseController::NoThanks);
    // The HUD's parts, its flying gem icon a template file of its own.
    r.Add<IngameController>("IngameController")
        .Field("eventText", &IngameController::eventText)
        .Field("eventButtonText", &IngameController::eventButtonText)
        .Field("dragMeter", &IngameController::dragMeter)
        .Field("dragMeterBackground", &IngameController::dragMeterBackground)
        .Field("totalPieces", &IngameController::totalPieces)
        .Field("speed", &IngameController::speed)
        .Field("fillSnapThreshhold", &IngameController::fillSnapThreshhold)
        .Field("gemCounter", &IngameController::gemCounter)
        .Field("gemCounterText", &IngameController::gemCounterText)
        .Field("gemHolder", &IngameController::gemHolder)
        .Field("gemAnimEndPosition", &IngameController::gemAnimEndPosition)
        .Field("gemIcon", &IngameController::gemIcon);
    r.Add<LevelProgress>("LevelProgress")
        .Field("progressDots", &LevelProgress::progressDots)
        .Field("level1", &LevelProgress::level1)
        .Field("level2", &LevelProgress::level2)
        .Field("level3", &LevelProgress::level3)
        .Field("level4", &LevelProgress::level4)
        .Field("level5", &LevelProgress::level5);
    // The menu's own parts; what it switches in the scene (the HUD's holders, the face cam, the
    // gem sparkle) and its skies are set by content/cheats/CheatMenu.cpp.
    r.Add<CheatMenu>("CheatMenu")
        .Field("cheatButton", &CheatMenu::cheatButton)
        .Field("cheatMenuUI", &CheatMenu::cheatMenuUI)
        .Field("cheatInputUI", &CheatMenu::cheatInputUI)
        .Field("levelInput", &CheatMenu::levelInput)
        .Field("themeInput", &CheatMenu::themeInput)
        .Field("outfitUAInput", &CheatMenu::outfitUAInput)
        .Field("passwordInputfield", &CheatMenu::passwordInputfield)
        .Field("levelInputfield", &CheatMenu::levelInputfield)
        .Field("gemsInputfield", &CheatMenu::gemsInputfield)
        .Field("glowFXButtonImage", &CheatMenu::glowFXButtonImage)
        .Field("thumbFXButtonImage", &CheatMenu::thumbFXButtonImage)
        .Field("faceCamButtonImage", &CheatMenu::faceCamButtonImage)
        .Field("dragMeterButtonImage", &CheatMenu::dragMeterButtonImage)
        .Field("gemCounterButtonImage", &CheatMenu::gemCounterButtonImage)
        .Field("overwriteOutfitButtonImage", &CheatMenu::overwriteOutfitButtonImage)
        .Field("soundButtonImage", &CheatMenu::soundButtonImage)
        .Field("interstitialStatus", &CheatMenu::interstitialStatus)
        .Field("rewardedStatus", &CheatMenu::rewardedStatus)
        .Field("bannerStatus", &CheatMenu::bannerStatus)
        .Method("OpenCheatMenu", &CheatMenu::OpenCheatMenu)
        .Method("AcceptInput", &CheatMenu::AcceptInput)
        .Method("CancelInput", &CheatMenu::CancelInput)
        .Method("ToggleGlowFX", &CheatMenu::ToggleGlowFX)
        .Method("ToggleThumbFX", &CheatMenu::ToggleThumbFX)
        .Method("ToggleFaceCam", &CheatMenu::ToggleFaceCam)
        .Method("ToggleDragMeter", &CheatMenu::ToggleDragMeter)
        .Method("ToggleGemCounter", &CheatMenu::ToggleGemCounter)
        .Method("ToggleOverwriteOutfit", &CheatMenu::ToggleOverwriteOutfit)
        .Method("ToggleSound", &CheatMenu::ToggleSound)
        .Method("changeLevelInput", &CheatMenu::changeLevelInput)
        .Method("changeGemsInput", &CheatMenu::changeGemsInput)
        .Method("doInterstitial", &CheatMenu::doInterstitial)
        .Method("doRewarded", &CheatMenu::doRewarded)
        .Method("doBanner", &CheatMenu::doBanner)
        .Method("SaveThemeSettings", &CheatMenu::SaveThemeSettings)
        .Method("ResetCheatButton", &CheatMenu::ResetCheatButton)
        .Method("PlayTestLevel", &CheatMenu::PlayTestLevel);
    // Built by code still, but its panels are read from files: declared so the reload key moves
    // its references to a rebuilt panel.
    r.Add<UIManager>("UIManager")
        .Field("startFromHome", &UIManager::startFromHome)
        .Field("menuMain", &UIManager::menuMain)
        .Field("homeMenu", &UIManager::homeMenu)
        .Field("winMenu", &UIManager::winMenu)
        .Field("loseMenu", &UIManager::loseMenu)
        .Field("ingameMenu", &UIManager::ingameMenu)
        .Field("shopMenu", &UIManager::shopMenu)
        .Field("shopButton", &UIManager::shopButton)
        .Field("mirror", &UIManager::mirror)
        .Field("levelProgress", &UIManager::levelProgress);
}

// Looks for an exact match on the path below content/, such as "palette.json". The pointer leads
// into the table itself, so nothing is copied and the caller owns nothing; a path with no built-in
// copy gives null.
const std::string* BuiltIn(std::string_view path) {
    for (const auto& [name, text] : BuiltInContentFiles())
        if (name == path) return &text;
    return nullptr;
}
}  // namespace

namespace SceneFiles {
// Built on the first call and constant from then on, so a new component type has to be added
// inside this initialiser; nothing can register later.
const ComponentRegistry& Registry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        RegisterEngineTypes(r);
        RegisterGameTypes(r);
        RegisterEventSceneTypes(r);
        RegisterResultsSceneTypes(r);
        RegisterLevelSceneTypes(r);
        RegisterShopSceneTypes(r);
        r.AddAction("tap", UiKit::PlayTap);
        return r;
    }();
    return registry;
}

// Tries the folders in order and returns the first that exists; the two compiled-in ones take part
// only if the build defines them. An empty result means there is no folder, and AllFiles then
// lists the built-in copies.
std::string Folder() {
    // A designer's checkout named for the run, as for the other content files; else this build's
    // checkout, when it is there.
    std::error_code ec;
    // An unset or empty variable, or one that names no directory, falls through to the next
    // choice. Passing ec makes a failed lookup count as "not a directory" instead of throwing.
    if (const char* over = std::getenv("STRUT_CONTENT_DIR"); over && *over)
        if (std::filesystem::is_directory(over, ec)) return over;
#ifdef STRUT_CONTENT_SOURCE_DIR
    if (std::filesystem::is_directory(STRUT_CONTENT_SOURCE_DIR, ec))
        return STRUT_CONTENT_SOURCE_DIR;
#endif
#ifdef STRUT_CONTENT_DIR
    // The page's bundle holds the scene files beside the catalogue; a build's own copy of the
    // content holds only the catalogue's files, so it reads its built-in copies.
    if (std::filesystem::is_directory(STRUT_CONTENT_DIR "/ui", ec)) return STRUT_CONTENT_DIR;
#endif
    return "";
}

// Parsed files live for the process: they are read from files a launch does not change (the
// window's reload key forgets them on purpose), so the process reset leaves them.
SceneLibrary& Library() {
    // Registry() and Folder() are evaluated here only on the first call, so the environment
    // variable has to be set before then to matter. The registry is finished before the library
    // is, and so is destroyed after it at exit.
    static SceneLibrary library(Registry(), Folder(), BuiltIn, "content/");
    return library;
}

SceneObject* Instance(const std::string& path, Transform* parent) {
    return Library().Instance(path, parent);
}

SceneObject* Instance(const std::string& path, Transform* parent,
                      std::function<void(SceneObject&)> finish) {
    return Library().Instance(path, parent, std::move(finish));
}

bool Fill(const std::string& path, SceneObject& root) {
    return Library().Fill(path, root);
}

std::vector<SceneObject*> InstanceScene(Engine& engine, const std::string& path,
                                        const std::vector<std::string>& roots) {
    return Library().InstanceScene(engine, path, roots);
}

// The file is not touched here: the builder keeps the path by value and asks the library for the
// content each time it fills a root.
Template FileTemplate(std::string name, std::string path) {
    return {std::move(name),
            [path = std::move(path)](SceneObject& root) { Library().Fill(path, root); }};
}

// Returns the faults as lines of text, an empty list meaning none was found. Files under ui/ and
// scenes/ are built as objects; the others are parsed as JSON, and the three with a known name
// also go through their reader.
std::vector<std::string> Check() {
    std::vector<std::string> out;
    // Read afresh, as a launch would, and built where no scene of the game can notice.
    Library().Forget();
    Engine engine;
    // Under a hidden holder nothing wakes: a part alone (the gem icon, without its HUD) would
    // only complain of the scene it lacks.
    SceneObject* holder = engine.CreateObject("check");
    holder->SetActive(false);
    for (const std::string& path : AllFiles()) {
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test: "ui/a.json" gives 0 and passes, while "old/ui/a.json" gives npos.
        const bool scene = path.rfind("ui/", 0) == 0 || path.rfind("scenes/", 0) == 0;
        if (scene) {
            std::vector<SceneProblem> problems;
            Library().Instance(path, &holder->transform(), problems);
            for (const SceneProblem& p : problems) {
                // Alone on its engine a file has no scene around it to refer to.
                if (p.outsideFile) continue;
                const std::string line = p.ToString();
                // A fault that reads the same as one already listed, for example from a part used
                // by several files, is listed once.
                if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
            }
            continue;
        }
        // The catalogue, the test levels and the palette, through the readers the game uses.
        const struct {
            const char* name;
            // The value each reader fills is thrown away; what the check wants is the faults that
            // reading leaves on the document.
            std::function<void(JsonValue)> read;
        } others[] = {
            {"catalogue.json",
             [](JsonValue root) {
                 ApparelCatalogue::Catalogue c;
                 ApparelCatalogue::Read(root, c);
             }},
            {"levels.json",
             [](JsonValue root) {
                 LevelTemplates::Levels l;
                 LevelTemplates::Read(root, l);
             }},
            {"palette.json",
             [](JsonValue root) {
                 Palette::Colors c;
                 Palette::Read(root, c);
             }},
        };
        std::string text;
        // An unreadable file costs one line and the check goes on to the next.
        if (!Library().ReadText(path, text)) {
            out.push_back("content/" + path + ": cannot read");
            continue;
        }
        JsonDocument doc = JsonDocument::Parse(text, "content/" + path);
        // A file that failed to parse skips its reader and reports only its parse errors. The name
        // is compared with the whole relative path, so a "levels.json" in a subfolder would be
        // checked for syntax alone.
        for (const auto& other : others)
            if (doc.Parsed() && path == other.name) {
                other.read(doc.Root());
                // Has to come after the reader, since it concerns which parts of the document were
                // read.
                doc.CheckAllRead();
            }
        for (const std::string& e : doc.Errors()) out.push_back(e);
    }
    // Drops what the check parsed, so the next use of the library reads the files again.
    Library().Forget();
    return out;
}

// Paths are relative to the content folder and use forward slashes, as in "ui/a.json". Check's
// prefix tests and reader names count on that form, whichever source the list comes from.
std::vector<std::string> AllFiles() {
    std::vector<std::string> out;
    const std::string folder = Folder();
    if (!folder.empty()) {
        std::error_code ec;
        // Opening the folder and each step onwards report through ec, so an error there ends the
        // walk and keeps the paths found so far.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                out.push_back(std::filesystem::relative(it->path(), folder).generic_string());
    } else {
        for (const auto& [name, text] : BuiltInContentFiles()) out.push_back(name);
    }
    // Directory order is unspecified; sorting gives Check the same order of faults from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace SceneFiles
