#include "apps/strut-sim/SimSession.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "content/GameScenes.h"
#include "game/ads/AdManager.h"
#include "game/boot/GameProcess.h"
#include "game/flow/GameManager.h"
#include "game/state/GameData.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "services/LocalAnalytics.h"
#include "services/LocalRemoteConfig.h"
#include "services/ServiceConfig.h"
#include "services/ServiceFiles.h"
#include "services/Services.h"

namespace {
// Home, between levels; the level scenes come after it.
constexpr int kHomeScene = 1;
// Hides SimScript's own Fail idea behind the command's line, so a step that fails while running is
// reported in the same form as a typing mistake.
[[noreturn]] void Fail(const SimCommand& c, const std::string& message) {
    throw SimError{c.line, message};
}

// What a press on this object would reach: a click or press handler on it or above it that
// takes input now.
bool Tappable(SceneObject& obj) {
    for (Transform* t = &obj.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components()) {
            // The nearest active handler decides, and the search stops there: a greyed-out button
            // inside a clickable panel is not tappable, even though the panel would take a press
            // elsewhere.
            bool handles = dynamic_cast<IPointerClickHandler*>(comp.get()) ||
                           dynamic_cast<IPointerDownHandler*>(comp.get());
            if (!handles || !comp->isActiveAndEnabled()) continue;
            auto* selectable = dynamic_cast<ISelectHandler*>(comp.get());
            return (!selectable || selectable->IsInteractable()) &&
                   CanvasGroup::AllowsRaycasts(t->gameObject());
        }
    return false;
}
}  // namespace

// dump_ reads options_ and not the parameter, which has been moved from by then, so options_ must
// stay declared before dump_.
SimSession::SimSession(SimOptions options) : options_(std::move(options)), dump_(options_.dataDir) {
    // The log is read back in the dumps; standard error is for the script's own mistakes.
    Log::SetEcho(false);
}

SimSession::~SimSession() = default;

void SimSession::Run(const std::vector<SimCommand>& script) {
    for (const SimCommand& c : script) Execute(c);
}

void SimSession::PrintLine(const std::function<void(const std::string&)>& out,
                           const std::string& line) {
    // A given receiver replaces standard output entirely. Otherwise each line is flushed at once,
    // so a program reading through a pipe sees it as it happens.
    if (out) {
        out(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SimSession::Print(const std::string& line) {
    PrintLine(options_.out, line);
}

HeadlessRunner& SimSession::Game(const SimCommand& c) {
    if (!runner_) Fail(c, "no game is running: '" + c.verb + "' needs a 'launch' first");
    return *runner_;
}

void SimSession::Launch() {
    if (runner_) deviceClock_ = DeviceClock::EpochSeconds();
    runner_.reset();  // the old game goes first, as a quit would take it
    GameProcess::Reset();
    Log::SetEcho(false);
    if (options_.demo) ServiceConfig::StartDemoUnlessConfigured();
    DeviceClock::SetFixed(deviceClock_);
    DeviceClock::SetUtcOffset(0);
    runner_ = std::make_unique<HeadlessRunner>(options_.seed, options_.screenWidth,
                                               options_.screenHeight);
    runner_->SetDeviceClockFollowsFrames(true);
    dump_.OnLaunch();
    GameScenes::Launch(runner_->engine());
    ApplyAdScript();
}

void SimSession::Execute(const SimCommand& c) {
    const std::string& v = c.verb;
    if (v == "launch") {
        Launch();
    } else if (v == "scene") {
        Engine& e = Game(c).engine();
        long index = 0;
        SceneInfo scene;
        if (SimScript::IsInteger(c.words[0], &index)) {
            // Checked whole: a number past 32 bits must not wrap round to a scene that exists.
            if (index >= 0 && index <= INT32_MAX) scene = e.FindScene(static_cast<int>(index));
            if (!scene)
                Fail(c, "no scene '" + c.words[0] + "': the scenes are 0 to " +
                            std::to_string(e.sceneCountInBuildSettings() - 1));
        } else {
            scene = e.FindScene(c.words[0]);
        }
        if (!scene) Fail(c, "no scene '" + c.words[0] + "'");
        // From home to a level scene, as home's start button goes there: the level then starts
        // its run by itself.
        if (e.activeScene().buildIndex == kHomeScene && scene.buildIndex > kHomeScene)
            GameManager::autoStartGame = true;
        e.LoadSceneImmediately(scene.buildIndex);
    } else if (v == "wait") {
        Game(c).Run(static_cast<float>(c.Number(0)), options_.fps);
    } else if (v == "frames") {
        HeadlessRunner& game = Game(c);
        for (long i = 0; i < c.Integer(0); ++i) game.Step(FrameTime());
    } else if (v == "down") {
        Game(c).PointerDown(PointerAt(c));
    } else if (v == "move") {
        Game(c).PointerMove(PointerAt(c));
    } else if (v == "level") {
        SaveLevel(c);
    } else if (v == "wear") {
        SaveWorn(c);
    } else if (v == "gems") {
        SaveGems(c);
    } else if (v == "up") {
        Game(c).PointerUp();
    } else if (v == "drag") {
        const Vector2 centre{options_.screenWidth / 2.f, options_.screenHeight / 2.f};
        Game(c).Drag(centre, centre + Vector2{static_cast<float>(c.Number(0)), 0},
                     static_cast<float>(c.Number(1)), options_.fps);
    } else if (v == "tap") {
        Tap(c);
    } else if (v == "type") {
        Type(c);
    } else if (v == "choose") {
        Choose(c);
    } else if (v == "ads") {
        Ads(c);
    } else if (v == "pref") {
        Pref(c);
    } else if (v == "remote") {
        Remote(c);
    } else if (v == "fetch") {
        Settings::SetString("RemoteConfigOutcome", c.words[0]);
    } else if (v == "clock") {
        if (runner_)
            DeviceClock::Advance(c.Number(0));
        else
            deviceClock_ += c.Number(0);
    } else if (v == "dump") {
        if (runner_ && options_.onDump) options_.onDump(runner_->engine());
        Print(dump_.Dump(runner_ ? &runner_->engine() : nullptr));
    } else if (v == "tree") {
        Print(dump_.Tree(Game(c).engine()));
    }
}

SceneObject& SimSession::ShownElement(const SimCommand& c, const std::string& path) {
    Engine& e = Game(c).engine();
    SceneObject* found = nullptr;
    // A slash marks a path for the engine to look up; a bare name is compared with the shown
    // objects.
    if (path.find('/') != std::string::npos) {
        found = e.Find(path);
    } else {
        // A bare name must be unique among the shown objects, or the tap would be a guess.
        for (SceneObject* o : StateDump::ShownObjects(e)) {
            if (o->name != path) continue;
            if (found) Fail(c, "'" + path + "' names more than one shown object; give its path");
            found = o;
        }
    }
    if (!found) Fail(c, "no shown object '" + path + "'");
    return *found;
}

void SimSession::Tap(const SimCommand& c) {
    SceneObject& obj = ShownElement(c, c.words[0]);
    auto* rect = obj.GetComponent<RectTransform>();
    if (!rect) Fail(c, "'" + c.words[0] + "' is not a UI element");
    if (!Tappable(obj)) Fail(c, "'" + c.words[0] + "' is shown but not tappable");
    const Vector2 at = rect->GetWorldRect().center();
    auto hits = EventSystem::RaycastAll(at);
    auto within = [&obj](const RaycastResult& hit) {
        return hit.gameObject == &obj || hit.gameObject->transform().IsChildOf(&obj.transform());
    };
    // A finger lands on what shows there: nothing of an element faded out to nothing.
    if (std::none_of(hits.begin(), hits.end(), within))
        Fail(c, "'" + c.words[0] + "' is shown but takes no tap there (faded out, or no tap area)");
    if (!within(hits.front()))
        Fail(c, "'" + c.words[0] + "' is covered by '" + hits.front().gameObject->name + "'");
    Game(c).Tap(at, FrameTime());
}

Vector2 SimSession::PointerAt(const SimCommand& c) {
    // Check allows one or two words here: two are pixels used as given, one is an element. Unlike
    // Tap, this does not ask whether the element is covered or takes input, so a press can start
    // anywhere.
    if (c.words.size() == 2)
        return {static_cast<float>(c.Number(0)), static_cast<float>(c.Number(1))};
    SceneObject& obj = ShownElement(c, c.words[0]);
    auto* rect = obj.GetComponent<RectTransform>();
    if (!rect) Fail(c, "'" + c.words[0] + "' is not a UI element");
    return rect->GetWorldRect().center();
}

void SimSession::SaveLevel(const SimCommand& c) {
    // The parser accepts any long, so where that has 64 bits 2147483648 gets this far and would
    // not survive the cast below.
    if (c.Integer(0) > INT32_MAX) Fail(c, "a level index holds 32 bits");
    // The save as it stands (a fresh one if there is none yet), with only the level changed, as
    // a player who had come that far would have it. A running game reloads it with its scene.
    if (!runner_) {
        // State left in the process is dropped before the save is loaded, or old values would be
        // written back with the new level. A running game skips this, because its data in memory
        // may be newer than the file.
        GameData::ResetProcessState();
        GameData::Initialize();
    }
    GameData::level = static_cast<int32_t>(c.Integer(0));
    if (!GameData::SaveGameData()) Fail(c, "the save file could not be written");
}

void SimSession::SaveGems(const SimCommand& c) {
    if (c.Integer(0) > INT32_MAX) Fail(c, "a gem balance holds 32 bits");
    // The save's balance, as a player who had earned that many would have it; a running game
    // shows it on the counter's next refresh.
    if (!runner_) {
        GameData::ResetProcessState();
        GameData::Initialize();
    }
    GameData::gems = static_cast<int32_t>(c.Integer(0));
    if (!GameData::SaveGameData()) Fail(c, "the save file could not be written");
}

void SimSession::SaveWorn(const SimCommand& c) {
    // As the shop leaves it: the slot's worn piece changed and saved. The home model (and the
    // tabbed shop's doll while open) dress from the save every frame, so they wear it on the
    // next one; a run's player keeps the level's outfit.
    if (!runner_) {
        GameData::ResetProcessState();
        GameData::Initialize();
    }
    // The parser has already held the value to 32 bits, so the cast keeps it, -1 included.
    const auto piece = static_cast<int32_t>(c.Integer(1));
    // The slot word was limited to five keys when the script was parsed, and the result is
    // dereferenced on that promise. A new slot needs its key there and a case here.
    switch (*ItemForSlotKey(c.words[0])) {
        case Item::Wig:
            GameData::hair = piece;
            break;
        case Item::MakeUp:
            GameData::makeup = piece;
            break;
        case Item::Top:
            GameData::top = piece;
            break;
        case Item::Skirt:
            GameData::skirt = piece;
            break;
        case Item::Shoes:
            GameData::heel = piece;
            break;
    }
    if (!GameData::SaveGameData()) Fail(c, "the save file could not be written");
}

void SimSession::Type(const SimCommand& c) {
    SceneObject& obj = ShownElement(c, c.words[0]);
    auto* field = obj.GetComponent<InputField>();
    if (!field || !field->isActiveAndEnabled() || !field->IsInteractable())
        Fail(c, "'" + c.words[0] + "' is not a text input that takes typing");
    // The text is cut from the raw rest, not joined from words, so inner blanks survive. For
    // "Panel/Name Ann  Lee" the path takes 10 characters, and dropping the leading blank leaves
    // "Ann  Lee" with both spaces.
    std::string text = c.rest.substr(c.words[0].size());
    text.erase(0, text.find_first_not_of(" \t"));
    // As a person would: focus, replace what is there, leave the field.
    field->ActivateInputField();
    field->SetText("");
    field->ProcessTextInput(text);
    field->DeactivateInputField();
    // One frame runs so the game can react before the next command looks at it.
    Game(c).Step(FrameTime());
}

void SimSession::Choose(const SimCommand& c) {
    SceneObject& obj = ShownElement(c, c.words[0]);
    auto* dropdown = obj.GetComponent<Dropdown>();
    if (!dropdown || !dropdown->isActiveAndEnabled() || !dropdown->IsInteractable())
        Fail(c, "'" + c.words[0] + "' is not a dropdown that takes a choice");
    const long index = c.Integer(1);
    // Indexes start at 0, so with three options 2 is the last one accepted. The list is read now
    // because its length is known only from the running game.
    if (index >= static_cast<long>(dropdown->options.size()))
        Fail(c, "'" + c.words[0] + "' has " + std::to_string(dropdown->options.size()) +
                    " options, no option " + std::to_string(index));
    dropdown->Show();
    dropdown->Choose(static_cast<int>(index));
    Game(c).Step(FrameTime());
}

void SimSession::Ads(const SimCommand& c) {
    using O = LocalAdNetwork::Outcome;
    const std::string& o = c.words[1];
    // The last branch of each choice needs no test, since the parser let through only the listed
    // words. The rewarded word is "fail" and the interstitial one "failed", and both become
    // DisplayFailed.
    if (c.words[0] == "rewarded")
        rewarded_ = o == "success"    ? O::Rewarded
                    : o == "fail"     ? O::DisplayFailed
                    : o == "notready" ? O::NotReady
                                      : O::ClosedEarly;
    else
        interstitial_ = o == "shown" ? O::Shown : o == "notready" ? O::NotReady : O::DisplayFailed;
    ApplyAdScript();
}

void SimSession::ApplyAdScript() {
    LocalAdNetwork* network = LocalAdNetwork::Current();
    // Before a launch there may be no network; the outcomes then wait in the fields until Launch
    // applies them.
    if (!network) return;
    network->SetStandingOutcome(LocalAdNetwork::Format::Rewarded, rewarded_);
    network->SetStandingOutcome(LocalAdNetwork::Format::Interstitial, interstitial_);
}

void SimSession::Pref(const SimCommand& c) {
    if (c.words[0] == "delete") {
        Settings::DeleteKey(c.words[1]);
        return;
    }
    long value = 0;
    // A number that fits an int is stored as one, and the rest as text: 12 becomes an int, while
    // 3000000000 and 1.5 become strings.
    if (SimScript::IsInteger(c.words[1], &value) && value >= INT32_MIN && value <= INT32_MAX)
        Settings::SetInt(c.words[0], static_cast<int>(value));
    else
        Settings::SetString(c.words[0], c.words[1]);
}

void SimSession::Remote(const SimCommand& c) {
    const std::string defaultPath = ServiceFiles::Path("remote_config.json");
    const std::string path = Settings::GetString("RemoteConfigPath", defaultPath);
    // The path comes from a setting and may name anything: only a regular file (not through a
    // symlink) that holds a configuration is changed, or one made where there is none; the game's
    // own reader refuses devices, pipes and oversized files, and the atomic writer anything but a
    // regular file at the moment it replaces it.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        Fail(c, "the remote configuration at " + path + " is not a regular file; not replaced");
    Json config = Json::MakeObject();
    std::string text, error;
    switch (FileRead::Whole(path, LocalRemoteConfig::kMaxFileBytes, text, error)) {
        case FileRead::Result::Missing:
            break;
        case FileRead::Result::Refused:
            Fail(c, "the remote configuration at " + path + ": " + error + "; not replaced");
        case FileRead::Result::Read:
            if (text.find_first_not_of(" \t\r\n") == std::string::npos) break;
            JsonError bad;
            if (!Json::Parse(text, config, bad) || !config.isObject())
                Fail(c, "the remote configuration at " + path +
                            " holds no object of key to value; not replaced");
            break;
    }
    // true, 3 or 0.5 are kept as such; anything else is a string.
    Json value;
    JsonError parseError;
    if (!Json::Parse(c.words[1], value, parseError) || value.isArray() || value.isObject())
        value = Json(c.words[1]);
    config.Set(c.words[0], std::move(value));
    // The data folder's own file gets its folder made; one a setting names must have its own.
    if (path == defaultPath) ServiceFiles::EnsureFolder();
    if (!AtomicFile::Write(path, config.Dump() + "\n", error))
        Fail(c, "cannot write the remote configuration at " + path + ": " + error);
}
