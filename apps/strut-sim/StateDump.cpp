/*
 * Builds the one JSON object that describes the game at a moment, and finds the objects shown on
 * the screen. Dump reads the scene, the save record, the settings and the managers, hands the
 * events, results and HUD to their own builders, and puts each part under its own key. Parts that
 * belong to the scene need a running engine; static flags and the journals are read without one.
 * Three marks carry over from dump to dump so that no journal entry is printed twice, and OnLaunch
 * clears two of them. ShownObjects decides what counts as shown for both Tree and the UI
 * rectangles.
 */
#include "apps/strut-sim/StateDump.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "apps/strut-sim/events/EventDumps.h"
#include "apps/strut-sim/results/CheatDump.h"
#include "apps/strut-sim/results/DressupDump.h"
#include "apps/strut-sim/results/HudDump.h"
#include "apps/strut-sim/results/LoseDump.h"
#include "apps/strut-sim/results/ShopDump.h"
#include "apps/strut-sim/results/WinDump.h"
#include "game/ads/AdManager.h"
#include "game/cheats/CheatMenu.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/UIManager.h"
#include "game/runway/ClothingManager.h"
#include "game/runway/EventNode.h"
#include "game/runway/Judge.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/state/ABTestManager.h"
#include "game/state/DataVantrel.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalAnalytics.h"
#include "services/ServiceConfig.h"
#include "services/Services.h"

namespace {
// A level that is neither Info nor Warning prints as "error", so a new LogLevel would need its own
// case here.
const char* LevelName(LogLevel l) {
    return l == LogLevel::Info ? "info" : l == LogLevel::Warning ? "warning" : "error";
}

// What a journal that keeps only its newest entries took in since `seen` of its `total` entries
// ever, as a JSON array; `seen` moves on to `total`.
template <class T, class ToJson>
Json Since(const std::vector<T>& all, std::uint64_t total, std::uint64_t& seen, ToJson toJson) {
    // Older entries may already be gone, so the count of new ones is capped by what the journal
    // still holds. With 1000 kept, 1200 ever written and 1150 seen, the last 50 are printed, from
    // index 950; with 100 seen, 1100 are new but only the 1000 kept can be printed. `total` must
    // not be below `seen`: the subtraction is unsigned and would wrap to a huge number, which the
    // cap turns into the whole list.
    const size_t n = static_cast<size_t>(std::min<std::uint64_t>(total - seen, all.size()));
    Json out = Json::MakeArray();
    for (size_t i = all.size() - n; i < all.size(); ++i) out.Push(toJson(all[i]));
    // Entries dropped before they could be printed count as seen too, so later dumps do not look
    // for them.
    seen = total;
    return out;
}

Json Vec(Vector3 v) {
    Json out = Json::MakeArray();
    for (float c : {v.x, v.y, v.z}) out.Push(static_cast<double>(c));
    return out;
}

// The event at the spot the player took, or else at the first spot still ahead of him.
Json EventAhead(Engine& engine) {
    GameManager* gm = GameManager::Existing();
    PlayerController* player = gm ? gm->player.get() : nullptr;
    // Once the player has taken a spot, positions no longer matter: that event is reported even if
    // another spot is nearer.
    if (player && player->eventNode)
        return StateDump::EventName(player->eventNode->specialEventType);
    // Without a player the search starts far behind everything, so the spot with the lowest z
    // counts as the first one ahead.
    const float z = player ? player->transform().position().z : -1e9f;
    EventNode* next = nullptr;
    for (EventNode* node : engine.FindObjectsOfType<EventNode>()) {
        const float at = node->transform().position().z;
        // The nodes may come in any order, so the nearest is kept by comparing. With the player at
        // 10 and spots at 30, 5 and 20, 30 is taken, 5 is behind him, and 20 then replaces 30. A
        // spot exactly at his z still counts as ahead, and of two at the same z the first found
        // stays.
        if (at >= z && (!next || at < next->transform().position().z)) next = node;
    }
    return next ? Json(StateDump::EventName(next->specialEventType)) : Json(nullptr);
}

// The outfit the level dresses the player in, by the field that holds it.
Json OutfitName(ClothingManager& cm) {
    // The names are typed by hand beside the fields, so an outfit that is added or renamed must be
    // changed here too. Pointers spare a copy of each outfit.
    const std::pair<const char*, ClothingManager::Outfit*> outfits[] = {
        {"apparel1a", &cm.apparel1a}, {"apparel1b", &cm.apparel1b}, {"apparel2a", &cm.apparel2a},
        {"apparel2b", &cm.apparel2b}, {"apparel3a", &cm.apparel3a}, {"apparel3b", &cm.apparel3b},
        {"apparel4a", &cm.apparel4a}, {"apparel4b", &cm.apparel4b}, {"apparel5a", &cm.apparel5a},
        {"apparel5b", &cm.apparel5b}, {"apparel6a", &cm.apparel6a}, {"apparel6b", &cm.apparel6b}};
    // When two fields hold equal outfits, the earlier one in the table gives the name. An empty
    // current outfit is ruled out, or it would match a field that is empty as well and print a
    // name for wearing nothing.
    for (const auto& [name, outfit] : outfits)
        if (!cm.currentApparel.empty() && *outfit == cm.currentApparel) return name;
    return nullptr;
}

// Null while there is no player. A player without a clothing manager or animator still gets every
// key: `worn` is then five times false and `falling` is false, while `outfit` and `state` are
// null.
Json Player() {
    GameManager* gm = GameManager::Existing();
    PlayerController* player = gm ? gm->player.get() : nullptr;
    if (!player) return nullptr;
    Json p = Json::MakeObject();
    p.Set("position", Vec(player->transform().position()));
    p.Set("speedZ", static_cast<double>(player->speedZ));
    Json worn = Json::MakeArray();
    for (int slot = 0; slot < 5; ++slot)
        worn.Push(player->cm ? ClothingManager::IsWorn(player->cm->currentApparel, slot) : false);
    p.Set("worn", std::move(worn));
    p.Set("pieces", player->CountFemalePieces());
    p.Set("outfit", player->cm ? OutfitName(*player->cm) : Json(nullptr));
    p.Set("falling", player->anim ? player->anim->GetBool("Falling") : false);
    p.Set("state", player->anim ? Json(player->anim->GetCurrentStateName()) : Json(nullptr));
    return p;
}

// A member of the save record as the save tool's JSON has it: a float in the tool's notation,
// and null where JSON has no number for it (NaN, infinities), so that one bad float does not
// hide the other members.
Json Member(int32_t v) {
    return v;
}
Json Member(float v) {
    // Formatting and parsing back gives the digits of the save tool's text, where a plain widening
    // to double could show extra ones.
    Json out;
    JsonError error;
    return Json::Parse(DataVantrel::FormatFloat(v), out, error) ? out : Json(nullptr);
}
Json Member(const std::optional<Int32List>& list) {
    // An absent list reads null and a present but empty one reads [], so a script can tell the two
    // apart.
    if (!list) return nullptr;
    Json out = Json::MakeArray();
    for (int32_t v : *list) out.Push(v);
    return out;
}

// A pixel measure to the hundredth, so that layouts equal to the eye print the same.
double Pixels(float v) {
    // 12.346 becomes 1234.6, rounds to 1235 and gives 12.35. For -0.004 the rounding gives -0,
    // which compares equal to 0 and so is caught by the next line.
    const double p = std::round(static_cast<double>(v) * 100) / 100;
    return p == 0 ? 0.0 : p;  // a hair left of the edge prints 0, not -0
}

// Every shown UI element on a canvas with its rectangle on the screen: [x, y, width, height] in
// pixels from the top-left corner, as laid out for the screen's size.
Json UiRects(Engine& engine) {
    Json out = Json::MakeArray();
    for (SceneObject* o : StateDump::ShownObjects(engine)) {
        auto* rect = o->GetComponent<RectTransform>();
        // Shown objects without a RectTransform, or with one that is on no canvas, are left out;
        // the rest keep the order of the tree.
        if (!rect || !rect->canvas()) continue;
        const Rect r = rect->GetScreenRect();
        Json at = Json::MakeArray();
        for (float v : {r.x, r.y, r.width, r.height}) at.Push(Pixels(v));
        Json e = Json::MakeObject();
        e.Set("path", StateDump::PathOf(*o));
        e.Set("rect", std::move(at));
        out.Push(std::move(e));
    }
    return out;
}

// Walks depth first and puts a parent before its children. A hidden object, or one waiting to be
// destroyed, ends the walk for its whole branch, so nothing below it is listed.
void CollectShown(SceneObject& obj, std::vector<SceneObject*>& out) {
    if (!obj.activeInHierarchy() || obj.isDestroyPending()) return;
    out.push_back(&obj);
    for (Transform* child : obj.transform().children()) CollectShown(child->gameObject(), out);
}
}  // namespace

// The analytics and ad totals count from zero again after a launch, so the marks must too. With an
// old mark of 40 and 50 fresh entries, the next dump would print only the last 10. The log's mark
// stays, since its total runs on.
void StateDump::OnLaunch() {
    analyticsSeen_ = 0;
    adsSeen_ = 0;
}

StateDump::StateDump(std::string dataDir)
    : dataDir_(std::move(dataDir)), logSeen_(Log::written()) {}

std::string StateDump::Scrub(std::string text) const {
    // An empty search text is found at every position, so without this check the loop below would
    // insert "$DATA" without end.
    if (dataDir_.empty()) return text;
    // The search goes on 5 characters further, the length of "$DATA", so it never looks inside the
    // text it has just put in.
    for (size_t at = text.find(dataDir_); at != std::string::npos; at = text.find(dataDir_, at + 5))
        text.replace(at, dataDir_.size(), "$DATA");
    return text;
}

// Climbs from the object to its root and puts each name in front, as in "Root/Panel/Button".
// Siblings with the same name get the same path, so a path need not be unique.
std::string StateDump::PathOf(const SceneObject& obj) {
    std::string path = obj.name;
    for (Transform* t = obj.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The pointers are not owned and hold only as long as their objects live, so use the list before
// the game runs on and can destroy some of them.
std::vector<SceneObject*> StateDump::ShownObjects(Engine& engine) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : engine.RootObjects()) CollectShown(*root, out);
    return out;
}

// Moves none of the journal marks, so printing the tree between two dumps does not change what the
// second one reports.
std::string StateDump::Tree(Engine& engine) {
    Json out = Json::MakeArray();
    for (SceneObject* o : ShownObjects(engine)) out.Push(PathOf(*o));
    return out.Dump();
}

// `engine` is null before the first launch. Every top-level key is set all the same, as null or an
// empty list where there is nothing to read, so a script can rely on the keys. Each call moves the
// journal marks: a second call right after the first reports only what was written in between.
std::string StateDump::Dump(Engine* engine) {
    Json d = Json::MakeObject();

    Json scene = nullptr;
    if (engine) {
        SceneInfo s = engine->activeScene();
        scene = Json::MakeObject();
        scene.Set("index", s.buildIndex);
        scene.Set("name", s.name);
    }
    d.Set("scene", std::move(scene));
    d.Set("time", engine ? Json(Time::unscaledTimeAsDouble()) : Json(nullptr));

    // The saved record member by member as the save tool writes it, after the two members the
    // file does not hold.
    Json data = Json::MakeObject();
    data.Set("init", GameData::init);
    data.Set("saveFilePath", Scrub(GameData::saveFilePath));
    // The type of each record member picks the Member overload: a whole number, a float or an
    // optional list. A member of another type needs an overload of its own, or it may fail to
    // compile or be converted to one of these.
    GameData::ToRecord().ForEachMember(
        [&data](std::string_view name, const auto& member) { data.Set(name, Member(member)); });
    d.Set("gameData", std::move(data));

    Json prefs = Json::MakeObject();
    std::vector<std::string> keys = Settings::Keys();
    // Sorting keeps the order in which Settings happens to list its keys out of the dump.
    std::sort(keys.begin(), keys.end());
    // The developer menu's code and the services' keys are not shown: in the browser the dump
    // is open to any script on the page.
    auto secret = [](const std::string& k) {
        // The ending is matched by case and only at the end: "fooKey" is hidden, "keyFoo" is not.
        // A new setting that must stay out of the dump has to end in "Key" or be named here.
        return k == CheatMenu::kAccessCodeKey || std::string_view(k).ends_with("Key");
    };
    // The secret test comes first, so a hidden value is not even read; its key is still listed,
    // which shows that the setting exists. Whole numbers stay numbers, and the rest are read as
    // strings with the data folder replaced.
    for (const std::string& k : keys)
        prefs.Set(k, secret(k)            ? Json("(hidden)")
                     : Settings::IsInt(k) ? Json(Settings::GetInt(k))
                                          : Json(Scrub(Settings::GetString(k))));
    d.Set("prefs", std::move(prefs));

    Json game = nullptr;
    if (GameManager* gm = engine ? GameManager::Existing() : nullptr) {
        game = Json::MakeObject();
        game.Set("mayStart", gm->mayStart);
        game.Set("playingIntro", gm->playingIntro);
        game.Set("playing", gm->playing);
        game.Set("gameOver", gm->gameOver);
        game.Set("cheatsOpened", gm->cheatsOpened);
        // This flag is static, unlike the others here, but it too is shown only while a manager
        // exists.
        game.Set("autoStartGame", GameManager::autoStartGame);
    }
    d.Set("gameManager", std::move(game));

    Json ui = Json::MakeObject();
    // Static, like the test settings below, so both objects are filled in even before a launch.
    ui.Set("doTutorial", UIManager::doTutorial);
    d.Set("uiManager", std::move(ui));

    Json ab = Json::MakeObject();
    ab.Set("hardLevel", ABTestManager::hardLevel);
    ab.Set("simplerItems", ABTestManager::simplerItems);
    ab.Set("interstitialActive", ABTestManager::interstitialActive);
    ab.Set("interstitialStart", ABTestManager::interstitialStart);
    ab.Set("bannerActive", ABTestManager::bannerActive);
    ab.Set("bannerStart", ABTestManager::bannerStart);
    d.Set("abTest", std::move(ab));

    d.Set("player", engine ? Player() : Json(nullptr));

    Json level = nullptr;
    if (LevelManager* lm = engine ? LevelManager::Existing() : nullptr) {
        level = Json::MakeObject();
        level.Set("finalLevel", lm->finalLevel);
        level.Set("subLevel", lm->subLevel);
        level.Set("doingEvent", lm->doingEvent);
        level.Set("event", EventAhead(*engine));
        level.Set("levelUA", lm->levelUA);
        // Each judge's board: what it reads and whether it is held up.
        Json judges = Json::MakeArray();
        for (const Ref<Judge>& judge : lm->judges) {
            // An empty reference leaves no gap in the list, so an index in the dump need not be
            // the judge's index in the level manager.
            if (!judge) continue;
            Json j = Json::MakeObject();
            // A missing text or animator reads as an empty string here, not as null, so `score`
            // and `state` are strings for every judge.
            j.Set("score", judge->scoreText ? judge->scoreText->text : std::string());
            j.Set("boardShown", judge->scoreBoard && judge->scoreBoard->activeInHierarchy());
            j.Set("state", judge->anim ? judge->anim->GetCurrentStateName() : std::string());
            judges.Push(std::move(j));
        }
        level.Set("judges", std::move(judges));
    }
    d.Set("levelManager", std::move(level));
    Json events = nullptr;
    if (engine) {
        events = Json::MakeObject();
        events.Set("dance", EventDumps::Dance(*engine));
        events.Set("sing", EventDumps::Sing(*engine));
        events.Set("pose", EventDumps::Pose(*engine));
        events.Set("twerk", EventDumps::Twerk(*engine));
    }
    d.Set("events", std::move(events));
    // These two builders get the pointer itself and have to deal with null; the three after them
    // are called only when there is an engine.
    d.Set("dressup", DressupDump(engine));
    d.Set("shop", ShopDump(engine));
    d.Set("lose", engine ? LoseDump::Build(*engine) : Json(nullptr));
    d.Set("win", engine ? ResultDumps::Win(*engine) : Json(nullptr));
    d.Set("cheat", engine ? CheatDump::Build(*engine) : Json(nullptr));
    Json runway = nullptr;
    // Without a generator the value stays null; a generator that has nothing left on the runway
    // gives an empty list.
    if (LevelGenerator* generator = engine ? engine->FindObjectOfType<LevelGenerator>() : nullptr) {
        runway = Json::MakeArray();
        for (const Ref<SceneObject>& o : generator->spawnedObjects) {
            if (!o) continue;  // picked up or knocked away
            Json item = Json::MakeObject();
            item.Set("name", o->name);
            item.Set("position", Vec(o->transform().position()));
            item.Set("shown", o->activeInHierarchy());
            runway.Push(std::move(item));
        }
    }
    d.Set("runway", std::move(runway));

    Json panels = Json::MakeArray();
    if (engine)
        for (SceneObject* root : engine->RootObjects()) {
            // A panel here is a shown direct child of a root object that carries a Canvas. Deeper
            // objects, and canvases that are not roots, are not listed; the `ui` part below covers
            // those.
            if (!root->activeInHierarchy() || root->isDestroyPending() ||
                !root->GetComponent<Canvas>())
                continue;
            for (Transform* child : root->transform().children())
                if (child->gameObject().activeInHierarchy())
                    panels.Push(PathOf(child->gameObject()));
        }
    d.Set("panels", std::move(panels));

    // Without local analytics the list is empty and the mark stays where it was.
    if (LocalAnalytics* local = Services::localAnalytics()) {
        d.Set("analytics", Since(local->events(), local->recorded(), analyticsSeen_,
                                 [](const AnalyticsEvent& e) {
                                     Json ev = Json::MakeObject();
                                     ev.Set("sdk", e.sdk);
                                     ev.Set("kind", e.kind);
                                     ev.Set("name", e.name);
                                     ev.Set("params", e.fields);
                                     return ev;
                                 }));
    } else {
        d.Set("analytics", Json::MakeArray());
    }
    // Log text can name files in the data folder, so each line goes through Scrub to read the same
    // whatever folder the run uses.
    d.Set("log", Since(Log::Lines(), Log::written(), logSeen_, [this](const LogLine& l) {
              Json line = Json::MakeObject();
              line.Set("level", LevelName(l.level));
              line.Set("text", Scrub(l.text));
              return line;
          }));
    // The ad journal is static and needs no engine, so it is read before a launch too.
    d.Set("ads", Since(AdManager::requests(), AdManager::requestsMade(), adsSeen_,
                       [](const AdManager::Request& r) {
                           Json ad = Json::MakeObject();
                           ad.Set("kind", r.kind);
                           ad.Set("placement", r.placement);
                           ad.Set("outcome", r.outcome);
                           return ad;
                       }));
    // Whether the outside services run on the local demo (their keys are never shown).
    Json services = Json::MakeObject();
    services.Set("demo", ServiceConfig::demo());
    d.Set("services", std::move(services));

    d.Set("dragMeter", engine ? HudDump::DragMeter() : Json(nullptr));
    // Before a launch the lists read [] while the meter above reads null, so a script can loop
    // over them without a check.
    d.Set("levelDots", engine ? HudDump::LevelDots(*engine) : Json::MakeArray());
    d.Set("captions", engine ? HudDump::Captions(*engine) : Json::MakeArray());
    d.Set("ui", engine ? UiRects(*engine) : Json::MakeArray());
    return d.Dump();
}

const char* StateDump::EventName(SpecialEvent e) {
    // There is no default case, so a compiler that checks switches over enums can point out an
    // event that was added without a name.
    switch (e) {
        case SpecialEvent::Dancing:
            return "Dancing";
        case SpecialEvent::Singing:
            return "Singing";
        case SpecialEvent::Photoshoot:
            return "Photoshoot";
        case SpecialEvent::Twerking:
            return "Twerking";
    }
    // Reached only for a value that matches none of the cases above.
    return "?";
}
