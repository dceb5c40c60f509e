#include "apps/strut-sim/StateDump.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "runway/LevelManager.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "state/ABTestManager.h"
#include "state/GameData.h"

namespace {
Json List(const Int32List& list) {
    Json out = Json::MakeArray();
    for (int32_t v : list) out.Push(v);
    return out;
}

const char* LevelName(LogLevel l) { return l == LogLevel::Info ? "info" : l == LogLevel::Warning ? "warning" : "error"; }

// The newest `count` entries of a journal that keeps only its newest entries.
template <class T>
auto Newest(const std::vector<T>& all, std::uint64_t count) {
    const size_t n = static_cast<size_t>(std::min<std::uint64_t>(count, all.size()));
    return std::vector<T>(all.end() - static_cast<std::ptrdiff_t>(n), all.end());
}

void CollectShown(SceneObject& obj, std::vector<SceneObject*>& out) {
    if (!obj.activeInHierarchy() || obj.isDestroyPending()) return;
    out.push_back(&obj);
    for (Transform* child : obj.transform().children()) CollectShown(child->gameObject(), out);
}
}  // namespace

void StateDump::OnLaunch() {
    analyticsSeen_ = 0;
    adsSeen_ = 0;
}

std::string StateDump::Scrub(std::string text) const {
    if (dataDir_.empty()) return text;
    for (size_t at = text.find(dataDir_); at != std::string::npos; at = text.find(dataDir_, at + 5))
        text.replace(at, dataDir_.size(), "$DATA");
    return text;
}

std::string StateDump::PathOf(const SceneObject& obj) {
    std::string path = obj.name;
    for (Transform* t = obj.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

std::vector<SceneObject*> StateDump::ShownObjects(Engine& engine) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : engine.RootObjects()) CollectShown(*root, out);
    return out;
}

std::string StateDump::Tree(Engine& engine) {
    Json out = Json::MakeArray();
    for (SceneObject* o : ShownObjects(engine)) out.Push(PathOf(*o));
    return out.Dump();
}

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

    Json data = Json::MakeObject();
    data.Set("init", GameData::init);
    data.Set("build", GameData::build);
    data.Set("saveFilePath", Scrub(GameData::saveFilePath));
    data.Set("gifNumber", GameData::gifNumber);
    data.Set("screenshotNumber", GameData::screenshotNumber);
    data.Set("screenshotResolution", GameData::screenshotResolution);
    data.Set("screenShake", GameData::screenShake);
    data.Set("musicVolume", GameData::musicVolume);
    data.Set("sfxVolume", GameData::sfxVolume);
    data.Set("playTime", static_cast<double>(GameData::playTime));
    data.Set("level", GameData::level);
    data.Set("gems", GameData::gems);
    data.Set("unlockProgression", static_cast<double>(GameData::unlockProgression));
    data.Set("unlockItem", GameData::unlockItem);
    data.Set("hair", GameData::hair);
    data.Set("makeup", GameData::makeup);
    data.Set("top", GameData::top);
    data.Set("skirt", GameData::skirt);
    data.Set("heel", GameData::heel);
    data.Set("hairsUnlocked", List(GameData::hairsUnlocked));
    data.Set("makeupsUnlocked", List(GameData::makeupsUnlocked));
    data.Set("topsUnlocked", List(GameData::topsUnlocked));
    data.Set("skirtsUnlocked", List(GameData::skirtsUnlocked));
    data.Set("heelsUnlocked", List(GameData::heelsUnlocked));
    d.Set("gameData", std::move(data));

    Json prefs = Json::MakeObject();
    std::vector<std::string> keys = Settings::Keys();
    std::sort(keys.begin(), keys.end());
    for (const std::string& k : keys)
        prefs.Set(k, Settings::IsInt(k) ? Json(Settings::GetInt(k)) : Json(Scrub(Settings::GetString(k))));
    d.Set("prefs", std::move(prefs));

    Json game = nullptr;
    if (GameManager* gm = engine ? GameManager::Existing() : nullptr) {
        game = Json::MakeObject();
        game.Set("mayStart", gm->mayStart);
        game.Set("playingIntro", gm->playingIntro);
        game.Set("playing", gm->playing);
        game.Set("gameOver", gm->gameOver);
        game.Set("cheatsOpened", gm->cheatsOpened);
        game.Set("autoStartGame", GameManager::autoStartGame);
    }
    d.Set("gameManager", std::move(game));

    Json ui = Json::MakeObject();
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

    d.Set("player", nullptr);  // the runway player arrives with the run

    Json level = nullptr;
    if (LevelManager* lm = engine ? LevelManager::Existing() : nullptr) {
        level = Json::MakeObject();
        level.Set("finalLevel", nullptr);
        level.Set("subLevel", lm->subLevel);
        level.Set("doingEvent", nullptr);
        level.Set("event", nullptr);
    }
    d.Set("levelManager", std::move(level));
    d.Set("runway", nullptr);  // the level generator's objects arrive with it

    Json panels = Json::MakeArray();
    if (engine)
        for (SceneObject* root : engine->RootObjects()) {
            if (!root->activeInHierarchy() || root->isDestroyPending() || !root->GetComponent<Canvas>()) continue;
            for (Transform* child : root->transform().children())
                if (child->gameObject().activeInHierarchy()) panels.Push(PathOf(child->gameObject()));
        }
    d.Set("panels", std::move(panels));

    Json analytics = Json::MakeArray();
    if (LocalAnalytics* local = Services::localAnalytics()) {
        const std::uint64_t total = local->recorded();
        for (const AnalyticsEvent& e : Newest(local->events(), total - analyticsSeen_)) {
            Json ev = Json::MakeObject();
            ev.Set("sdk", e.sdk);
            ev.Set("kind", e.kind);
            ev.Set("name", e.name);
            ev.Set("params", e.fields);
            analytics.Push(std::move(ev));
        }
        analyticsSeen_ = total;
    }
    d.Set("analytics", std::move(analytics));

    Json log = Json::MakeArray();
    const std::uint64_t written = Log::written();
    for (const LogLine& l : Newest(Log::Lines(), written - logSeen_)) {
        Json line = Json::MakeObject();
        line.Set("level", LevelName(l.level));
        line.Set("text", Scrub(l.text));
        log.Push(std::move(line));
    }
    logSeen_ = written;
    d.Set("log", std::move(log));

    Json ads = Json::MakeArray();
    const std::uint64_t asked = AdManager::requestsMade();
    for (const AdManager::Request& r : Newest(AdManager::requests(), asked - adsSeen_)) {
        Json ad = Json::MakeObject();
        ad.Set("kind", r.kind);
        ad.Set("placement", r.placement);
        ad.Set("outcome", r.outcome);
        ads.Push(std::move(ad));
    }
    adsSeen_ = asked;
    d.Set("ads", std::move(ads));

    return d.Dump();
}
