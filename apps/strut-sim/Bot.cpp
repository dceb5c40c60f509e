#include "apps/strut-sim/Bot.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "apps/strut-sim/SimScript.h"
#include "apps/strut-sim/SimSession.h"
#include "apps/strut-sim/StateDump.h"
#include "game/boot/GameProcess.h"
#include "game/events/EventDance.h"
#include "game/events/EventPoser.h"
#include "game/events/EventSing.h"
#include "game/events/EventTwerk.h"
#include "game/events/NoteObject.h"
#include "game/events/PoseHandle.h"
#include "game/events/ScreenButton.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/UIManager.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/EventNode.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/runway/TutorialManager.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopUnlocks.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kHomeScene = 1;
constexpr float kScreenWidth = 1125, kScreenHeight = 2436;
// A drag across the whole screen height moves the player this far across the runway.
constexpr float kPixelsPerUnit = kScreenHeight / 15.f;
// How far ahead the runway is read, in units: about two seconds at the run speed.
constexpr float kLookAhead = 13;
// The twerk's two finger heights: a full sweep between the poses.
constexpr float kTwerkLow = 1018, kTwerkHigh = 1418;
// Rewarded advertisements mostly play to the end.
constexpr double kAdSuccess = 0.9;
constexpr double kTakeAd = 0.5;
// Test values for the local ad network, which wants a well-formed key and a unit.
constexpr const char* kAdSettings =
    "pref AdSdkKey "
    "BOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOTBOT"
    "_1\n"
    "pref AdAndroidRewardedUnit BotRewardedUnit\n";

bool Starts(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
bool Shown(const SceneObject* o) {
    return o && o->activeInHierarchy() && !o->isDestroyPending();
}
bool Live(const Button* b) {
    return b && Shown(&b->gameObject()) && b->IsInteractable();
}
template <class T>
bool Shown(const Ref<T>& c) {
    return c && Shown(&c->gameObject());
}
bool ShownObject(const Ref<SceneObject>& o) {
    return o && Shown(o.get());
}

[[maybe_unused]] SceneObject* ObjectOf(SceneObject* o) {
    return o;
}
SceneObject* ObjectOf(Component* c) {
    return c ? &c->gameObject() : nullptr;
}

Vector2 CentreOf(SceneObject& o) {
    auto* rect = o.GetComponent<RectTransform>();
    return rect ? rect->GetWorldRect().center() : Vector2{kScreenWidth / 2, kScreenHeight / 2};
}

Json Rate(int played, int won) {
    Json r = Json::MakeObject();
    r.Set("played", played);
    r.Set("won", won);
    r.Set("winRate", played ? Json(static_cast<double>(won) / played) : Json(nullptr));
    return r;
}
}  // namespace

Bot::Bot(BotOptions options) : options_(std::move(options)), random_(options_.seed) {}

Bot::~Bot() = default;

void Bot::Print(const std::string& line) {
    SimSession::PrintLine(options_.out, line);
}

void Bot::Run(const std::string& script) {
    session_->Run(SimScript::Parse(script));
}

bool Bot::Chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

double Bot::Gaussian(double sigma) {
    if (sigma <= 0) return 0;
    return std::normal_distribution<double>(0, sigma)(random_);
}

namespace {
// A "VmRSS:" or "VmHWM:" figure of /proc/self/status in KiB; 0 where there is none.
long StatusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field)) return std::atol(line.c_str() + field.size());
    return 0;
}
}  // namespace

int Bot::Play() {
    for (int run = 1; run <= options_.runs && !stopped_; ++run) {
        PlayRun(run);
        if (options_.memory) residentKiB_.push_back(StatusKiB("VmRSS:"));
    }

    std::map<int, Tally> perLevel;
    std::map<std::string, Tally> perEvent;
    Json stuck = Json::MakeArray();
    int wins = 0;
    for (const Level& l : played_) {
        wins += l.won;
        Tally& t = perLevel[l.number];
        ++t.played;
        t.won += l.won;
        if (!l.event.empty() && !l.eventResult.empty()) {
            Tally& e = perEvent[l.event];
            ++e.played;
            e.won += l.eventResult == "won";
        }
        if (l.stuck) {
            Json s = Json::MakeObject();
            s.Set("run", l.run);
            s.Set("level", l.number);
            stuck.Push(std::move(s));
        }
    }
    Json summary = Json::MakeObject();
    summary.Set("summary", true);
    summary.Set("runs", options_.runs);
    summary.Set("skill", options_.skill);
    summary.Set("levels", static_cast<int>(played_.size()));
    summary.Set("wins", wins);
    summary.Set("winRate",
                played_.empty() ? Json(nullptr) : Json(static_cast<double>(wins) / played_.size()));
    Json levels = Json::MakeObject();
    for (const auto& [number, t] : perLevel)
        levels.Set(std::to_string(number), Rate(t.played, t.won));
    summary.Set("perLevel", std::move(levels));
    Json events = Json::MakeObject();
    for (const auto& [name, t] : perEvent) events.Set(name, Rate(t.played, t.won));
    summary.Set("perEvent", std::move(events));
    Json errors = Json::MakeArray();
    for (const std::string& e : errors_) errors.Push(e);
    summary.Set("errors", std::move(errors));
    const bool anyStuck = !stuck.asArray().empty();
    summary.Set("stuck", std::move(stuck));
    if (options_.memory && !residentKiB_.empty()) {
        // The largest resident size after any of the first hundred runs and after any of the last
        // hundred (halves, with fewer than two hundred runs): a leak shows as the second above the
        // first. The peak is the whole process's.
        const size_t n = residentKiB_.size();
        const size_t k = std::max<size_t>(1, std::min<size_t>(100, n / 2));
        Json memory = Json::MakeObject();
        memory.Set("firstKiB", static_cast<double>(*std::max_element(residentKiB_.begin(),
                                                                     residentKiB_.begin() + k)));
        memory.Set("lastKiB", static_cast<double>(
                                  *std::max_element(residentKiB_.end() - k, residentKiB_.end())));
        memory.Set("peakKiB", static_cast<double>(StatusKiB("VmHWM:")));
        memory.Set("sampledRuns", static_cast<int>(k));
        summary.Set("memory", std::move(memory));
    }
    Print(summary.Dump());
    return errors_.empty() && !anyStuck ? 0 : 1;
}

void Bot::PlayRun(int run) {
    std::error_code ec;
    // A folder of this run's own, made here: whatever the data folder held before (a folder of an
    // earlier run's name included) is left as it is, and only this one is removed at the end.
    std::filesystem::create_directories(options_.dataDir, ec);
    std::string dir = options_.dataDir + "/run-" + std::to_string(run) + "-XXXXXX";
    if (!::mkdtemp(dir.data())) {
        errors_.push_back("run " + std::to_string(run) + ": cannot make a folder under " +
                          options_.dataDir);
        stopped_ = true;
        return;
    }
    ::setenv("STRUT_DATA_DIR", dir.c_str(), 1);
    // The run's folder goes when the run ends: its saves need not wait for the disk.
    struct KeepFlush {
        bool was = AtomicFile::flushToDisk();
        ~KeepFlush() { AtomicFile::SetFlushToDisk(was); }
    } keepFlush;
    AtomicFile::SetFlushToDisk(false);
    // The stored settings and the save follow the new folder from here, as a fresh process's.
    GameProcess::Reset();
    SimOptions sim;
    sim.dataDir = dir;
    sim.seed = options_.seed + static_cast<std::uint32_t>(run - 1);
    sim.fps = kFps;
    sim.screenWidth = options_.screenWidth;
    sim.screenHeight = options_.screenHeight;
    sim.out = [](const std::string&) {};
    session_ = std::make_unique<SimSession>(sim);

    run_ = run;
    const int count = options_.lastLevel - options_.firstLevel + 1;
    playedInRun_ = 0;
    inLevel_ = false;
    levelScene_ = nullptr;
    frame_ = levelStartFrame_ = lastProgressFrame_ = 0;
    lastScreen_.clear();
    doing_.clear();
    wait_ = 0;
    down_ = false;
    logSeen_ = Log::written();

    Run(kAdSettings);
    // A player who had come this far: the save at the run's first level.
    if (options_.firstLevel > 1) Run("level " + std::to_string(options_.firstLevel - 1) + "\n");
    Run("ads rewarded success\nads interstitial shown\nlaunch\n");
    game_ = session_->runner();
    ReadLog();

    while (playedInRun_ < count && !stopped_) {
        Look();
        if (frame_ - lastProgressFrame_ > static_cast<long>(kStuckSeconds * kFps)) {
            if (!inLevel_) {
                level_ = Level{};
                level_.run = run;
                level_.number = GameData::level + 1;
                levelStartFrame_ = lastProgressFrame_;
            }
            level_.stuck = true;
            errors_.push_back("run " + std::to_string(run) + ": level " +
                              std::to_string(level_.number) + " made no progress for " +
                              std::to_string(static_cast<int>(kStuckSeconds)) + " s (" +
                              lastScreen_ + ")");
            inLevel_ = true;
            EndLevel();
            break;
        }
        Frames(1);
    }
    if (down_) Release();
    if (options_.onRunEnd) options_.onRunEnd(run);
    game_ = nullptr;
    session_.reset();
    std::filesystem::remove_all(dir, ec);
}

void Bot::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        game_->Step(1.f / kFps);
        ++frame_;
        if (options_.onFrame && !stopped_ && !options_.onFrame(game_->engine())) stopped_ = true;
    }
    ReadLog();
}

void Bot::ReadLog() {
    const std::uint64_t written = Log::written();
    const auto& lines = Log::Lines();
    const std::uint64_t fresh = std::min<std::uint64_t>(written - logSeen_, lines.size());
    logSeen_ = written;
    for (size_t i = lines.size() - fresh; i < lines.size(); ++i) {
        const LogLine& l = lines[i];
        if (l.level == LogLevel::Error) errors_.push_back(l.text);
        // The event's verdict is the level's first stretch cleared or failed.
        if (!inLevel_ || !level_.eventResult.empty() || l.text.size() < 3 ||
            l.text.compare(l.text.size() - 2, 2, "_1") != 0)
            continue;
        if (Starts(l.text, "Cleared level_"))
            level_.eventResult = "won";
        else if (Starts(l.text, "Failed level_"))
            level_.eventResult = "lost";
    }
}

void Bot::BeginLevel() {
    level_ = Level{};
    level_.run = run_;
    level_.number = GameData::level + 1;
    levelStartFrame_ = frame_;
    tappedNotes_.clear();
    inLevel_ = true;
}

void Bot::EndLevel() {
    level_.won = level_.sawWin && !level_.stuck;
    level_.gems = GameData::gems;
    level_.seconds = static_cast<double>(frame_ - levelStartFrame_) / kFps;
    // A bonus level holds no event; a level left before its event was reached has none to tell.
    if (level_.bonus) level_.event.clear();
    Json j = Json::MakeObject();
    j.Set("run", level_.run);
    j.Set("level", level_.number);
    j.Set("won", level_.won);
    j.Set("garments", level_.garments >= 0 ? Json(level_.garments) : Json(nullptr));
    j.Set("event", level_.event.empty() ? Json(nullptr) : Json(level_.event));
    j.Set("eventResult", level_.eventResult.empty() || level_.event.empty()
                             ? Json(nullptr)
                             : Json(level_.eventResult));
    j.Set("gems", static_cast<double>(level_.gems));
    j.Set("seconds", std::round(level_.seconds * 100) / 100);
    if (level_.stuck) j.Set("stuck", true);
    Print(j.Dump());
    played_.push_back(level_);
    ++playedInRun_;
    inLevel_ = false;
}

bool Bot::Progressed() {
    Engine& e = game_->engine();
    std::string screen = std::to_string(e.activeScene().buildIndex);
    if (UIManager* ui = UIManager::Instance.get()) {
        if (ShownObject(ui->menuMain)) screen += " start";
        if (Shown(ui->homeMenu)) screen += " home";
        if (Shown(ui->winMenu)) screen += " win";
        if (Shown(ui->loseMenu)) screen += " lose";
    }
    if (LevelManager* lm = LevelManager::Existing()) {
        if (ShownObject(lm->eventDance)) screen += " dance";
        if (ShownObject(lm->eventSing)) screen += " sing";
        if (ShownObject(lm->eventPose)) screen += " pose";
        if (ShownObject(lm->eventTwerk)) screen += " twerk";
    }
    bool moved = false;
    if (GameManager* gm = GameManager::Existing())
        if (PlayerController* p = gm->player.get()) {
            const float z = p->transform().position().z;
            if (std::abs(z - lastZ_) > 1) {
                lastZ_ = z;
                moved = true;
            }
        }
    if (screen == lastScreen_) return moved;
    lastScreen_ = screen;
    // A new screen: whatever the finger did on the last one is over.
    if (down_) Release();
    doing_.clear();
    wait_ = 0;
    return true;
}

void Bot::Look() {
    LevelManager* lm = LevelManager::Existing();
    // The level's scene has gone (won and home, or lost and loaded again): its outcome is known.
    if (inLevel_ && levelScene_.get() != lm) EndLevel();
    if (!inLevel_ && lm && game_->engine().activeScene().buildIndex != kHomeScene) {
        levelScene_ = lm;
        BeginLevel();
    }
    if (Progressed()) lastProgressFrame_ = frame_;

    GameManager* gm = GameManager::Existing();
    PlayerController* player = gm ? gm->player.get() : nullptr;
    if (inLevel_ && lm && gm && gm->playing && level_.event.empty() && !level_.bonus) {
        // What the level holds, read off the runway once the run is on.
        level_.bonus = lm->finalLevel;
        const float z = player ? player->transform().position().z : -1e9f;
        EventNode* next = player ? player->eventNode.get() : nullptr;
        if (!next)
            for (EventNode* node : game_->engine().FindObjectsOfType<EventNode>()) {
                const float at = node->transform().position().z;
                if (at >= z && (!next || at < next->transform().position().z)) next = node;
            }
        if (next && !level_.bonus) level_.event = StateDump::EventName(next->specialEventType);
    }

    if (ResultScreens() || Events()) return;
    UIManager* ui = UIManager::Instance.get();
    if (game_->engine().activeScene().buildIndex == kHomeScene || (ui && Shown(ui->homeMenu))) {
        HomeStep();
        return;
    }
    StartStep();
    Steer();
}

// The home screen: a first-timer's tutorial, then the shop, then on to the next level. Each act
// is one tap, a third of a second after the one before, as a person taps through a screen.
void Bot::HomeStep() {
    if (doing_ == "home") return;
    if (doing_ != "homeWait" && doing_ != "homeShop") {
        // A person looks at the home screen for a moment.
        doing_ = "homeWait";
        wait_ = kFps / 2;
        shopped_ = false;
        return;
    }
    if (wait_-- > 0) return;
    UIManager* ui = UIManager::Instance.get();
    HomeController* home = ui ? ui->homeMenu.get() : nullptr;
    if (!home) return;
    wait_ = kFps / 3;
    if (TutorialStep(*home)) return;
    if (!shopped_) {
        BuyInShop();
        return;
    }
    if (SceneObject* start = ObjectOf(home->startButton.get()))
        if (Shown(start) && TapElement(*start)) doing_ = "home";
}

// The tutorial's hand shows what to tap: the wigs, the first wig, the way back, then start.
bool Bot::TutorialStep(HomeController& home) {
    const auto tutorials = game_->engine().FindObjectsOfType<TutorialManager>();
    if (tutorials.empty()) return false;
    SceneObject* next = nullptr;
    switch (tutorials.front()->currentStage) {
        case TutorialManager::Type::OpenShop:
            next = ObjectOf(home.hairButton.get());
            break;
        case TutorialManager::Type::Buy:
            next = home.firstWig.get();
            break;
        case TutorialManager::Type::CloseShop:
            next = ObjectOf(home.backButton.get());
            break;
        default:
            return false;
    }
    if (next && Shown(next)) TapElement(*next);
    return true;
}

// Buys what the gems pay for, the cheapest locked piece first, one a visit: its section's
// button, the piece, then back.
void Bot::BuyInShop() {
    UIManager* ui = UIManager::Instance.get();
    HomeController* home = ui ? ui->homeMenu.get() : nullptr;
    if (!home) {
        shopped_ = true;
        return;
    }
    if (!buyTarget_) {
        const Ref<ShopUnlocks>* sections[] = {&home->hairUnlocks, &home->makeupUnlocks,
                                              &home->topUnlocks, &home->skirtUnlocks,
                                              &home->heelUnlocks};
        const Ref<Button>* buttons[] = {&home->hairButton, &home->makeupButton, &home->topButton,
                                        &home->skirtButton, &home->heelButton};
        ShopItem* best = nullptr;
        for (int s = 0; s < 5; ++s) {
            if (!*sections[s]) continue;
            for (const Ref<ShopItem>& e : (*sections[s])->itemList)
                // Locked, sold for gems and paid for by the balance, as its price mark says.
                if (e && e->CheckUnlockable() && (!best || e->Price() < best->Price())) {
                    best = e.get();
                    buySection_ = buttons[s]->get();
                }
        }
        if (!best) {
            shopped_ = true;
            return;
        }
        buyTarget_ = best;
        buyStep_ = 0;
    }
    ShopItem* target = buyTarget_.get();
    SceneObject* act = nullptr;
    switch (buyStep_) {
        case 0:
            act = ObjectOf(buySection_.get());
            break;
        case 1:
            act = target ? &target->gameObject() : nullptr;
            break;
        default:
            act = ObjectOf(home->backButton.get());
            break;
    }
    if (act && Shown(act)) TapElement(*act);
    if (++buyStep_ > 2) {
        buyTarget_.reset();
        shopped_ = true;
    }
}

// The first level waits for a tap on its start screen.
void Bot::StartStep() {
    UIManager* ui = UIManager::Instance.get();
    GameManager* gm = GameManager::Existing();
    if (!ui || !gm || gm->playing || gm->gameOver || !ShownObject(ui->menuMain)) return;
    Transform* start = ui->menuMain->transform().Find("startControl");
    if (!start || !Shown(&start->gameObject())) return;
    if (doing_ != "start") {
        doing_ = "start";
        wait_ = kFps / 2;
        return;
    }
    if (wait_-- > 0) return;
    if (TapElement(start->gameObject())) doing_ = "started";
}

bool Bot::ResultScreens() {
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return false;
    GameManager* gm = GameManager::Existing();
    PlayerController* player = gm ? gm->player.get() : nullptr;
    struct Offer {
        Button* ad;
        Button* no;
    };
    std::vector<Offer> offers;
    WinBonusController* win = ui->winMenu.get();
    LoseController* lose = ui->loseMenu.get();
    if (win && Shown(&win->gameObject())) {
        level_.sawWin = true;
        offers = {{win->rewardButton.get(), win->bonusNoThanksButton.get()},
                  {win->claimWeaponButton.get(), win->claimNoThanksButton.get()}};
    } else if (lose && Shown(&lose->gameObject())) {
        offers = {{lose->rvButton.get(), lose->noThanksButton.get()}};
    } else {
        return false;
    }
    if (player && level_.garments < 0) level_.garments = player->CountFemalePieces();
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    for (const Offer& o : offers) {
        if (!Live(o.ad) && !Live(o.no)) continue;
        if (doing_ != "offerAd" && doing_ != "offerNo") {
            // A moment to read the offer, then one choice, kept until the button takes it.
            if (doing_ != "offer") {
                doing_ = "offer";
                wait_ = kFps * 3 / 4;
                return true;
            }
            doing_ = Chance(kTakeAd) ? "offerAd" : "offerNo";
            offerSince_ = frame_;
        }
        Button* pressed = doing_ == "offerAd" ? o.ad : o.no;
        // A choice the screen does not offer for a good while gives way to the other.
        if (!Live(pressed) && frame_ - offerSince_ > 5 * kFps)
            pressed = pressed == o.ad ? o.no : o.ad;
        if (!Live(pressed)) return true;
        if (pressed == o.ad)
            Run(Chance(kAdSuccess) ? "ads rewarded success\n" : "ads rewarded fail\n");
        const bool ok = TapElement(pressed->gameObject());
        if (ok) {
            doing_.clear();
            wait_ = kFps / 2;
        }
        return true;
    }
    return true;
}

bool Bot::Events() {
    LevelManager* lm = LevelManager::Existing();
    if (!lm) return false;
    if (ShownObject(lm->eventDance)) {
        Dance();
    } else if (ShownObject(lm->eventSing)) {
        Sing();
    } else if (ShownObject(lm->eventPose)) {
        Pose();
    } else if (ShownObject(lm->eventTwerk)) {
        Twerk();
    } else {
        return false;
    }
    return true;
}

void Bot::Steer() {
    GameManager* gm = GameManager::Existing();
    PlayerController* p = gm ? gm->player.get() : nullptr;
    if (!gm || !p || !gm->playing || gm->gameOver || !p->canInput) {
        if (down_) Release();
        return;
    }
    if (frame_ % 3 != 0) return;
    LevelGenerator* generator = game_->engine().FindObjectOfType<LevelGenerator>();
    if (!generator) return;
    const Vector3 at = p->transform().position();

    // What lies ahead: pick-ups to meet and everything else to keep clear of.
    struct Point {
        float x, ahead;
        float worth;
    };
    std::vector<Point> points;
    for (const Ref<SceneObject>& ref : generator->spawnedObjects) {
        SceneObject* o = ref.get();
        if (!Shown(o)) continue;
        const Vector3 pos = o->transform().position();
        const float ahead = pos.z - at.z;
        if (ahead < -0.5f || ahead > kLookAhead) continue;
        // Pick-ups and gems to meet, hazards and rivals to keep clear of; the rest is scenery.
        const bool wanted = Starts(o->name, "Wearable") || Starts(o->name, "BonusClothing") ||
                            Starts(o->name, "Gem");
        const bool hazard = Starts(o->name, "Hazard") || Starts(o->name, "Sweeping") ||
                            Starts(o->name, "RivalHazard");
        if (!wanted && !hazard) continue;
        // Gems are worth less than a piece to wear; a group is the sum of its gems, a pattern of
        // hazards the sum of its pieces.
        const float worth = Starts(o->name, "Gem") ? 0.3f : wanted ? 2.f : -5.f;
        points.push_back({pos.x, ahead, worth});
        for (Transform* child : o->transform().children()) {
            const Vector3 c = child->position();
            if (Shown(&child->gameObject()) && c.z - at.z > -0.5f && c.z - at.z < kLookAhead)
                points.push_back({c.x, c.z - at.z, worth});
        }
    }
    const float limit = p->maxPosX;
    float best = p->targetX, bestScore = -1e9f;
    for (float x = -limit; x <= limit + 1e-3f; x += 0.25f) {
        float score = -0.05f * std::abs(x - p->targetX);
        for (const Point& pt : points) {
            const float weight = 1.f / (1.f + 0.2f * std::max(pt.ahead, 0.f));
            const float d = std::abs(pt.x - x);
            if (d < (pt.worth > 0 ? 0.7f : 1.2f)) score += pt.worth * weight;
        }
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    best += static_cast<float>(Gaussian((1 - options_.skill) * 0.3));
    best = std::clamp(best, -limit, limit);

    const float pixels = (best - p->targetX) * kPixelsPerUnit;
    if (!down_) {
        Press({kScreenWidth / 2, kScreenHeight / 2});
        return;
    }
    if (std::abs(pixels) < 2) return;
    const float x = finger_.x + pixels;
    if (x < 40 || x > kScreenWidth - 40) {
        // Out of room on the screen: lift the finger and put it back in the middle.
        Release();
        return;
    }
    MoveTo({x, finger_.y});
}

void Bot::Dance() {
    EventDance* dance = LevelManager::Existing()->eventDance->GetComponent<EventDance>();
    if (!dance || !dance->tapTimedEvent || !Live(dance->eventButton.get())) return;
    if (doing_ != "dance") {
        // Where this player's tap lands: on the window's centre at skill 1, further off below.
        doing_ = "dance";
        aim_ = std::clamp(dance->correctSpot + Gaussian((1 - options_.skill) * 0.25), 0.0, 1.0);
    }
    const double step = EventDance::kSpeed / kFps;
    if (std::abs(dance->eventCount - aim_) <= step / 2 + 1e-4)
        TapElement(dance->eventButton->gameObject());
}

void Bot::Sing() {
    EventSing* song = LevelManager::Existing()->eventSing->GetComponent<EventSing>();
    if (!song || !song->singCircle) return;
    // The song hears a press anywhere on the screen; the finger goes to the circle.
    const Vector2 circle = CentreOf(song->singCircle->gameObject());
    if (song->singTutorial) {
        // The tutorial holds its note in the circle until the tap.
        if (doing_ != "tutorial") {
            doing_ = "tutorial";
            wait_ = kFps / 2 + static_cast<long>(std::abs(Gaussian((1 - options_.skill) * kFps)));
            return;
        }
        if (wait_-- > 0) return;
        TapAt(circle);
        doing_ = "tutorialTapped";
        return;
    }
    if (!song->playing) return;
    if (doing_ != "song" && doing_ != "note") {
        doing_ = "song";
    }
    const double miss = 1 - options_.skill;
    // A stray tap now and then, more often the less skilled the singer.
    if (Chance(miss * 0.4 / kFps)) {
        TapAt(circle);
        return;
    }
    NoteObject* inCircle = nullptr;
    for (const Ref<NoteObject>& ref : song->notes) {
        NoteObject* n = ref.get();
        if (!n || !n->canBePressed || n->hit) continue;
        if (std::find(tappedNotes_.begin(), tappedNotes_.end(), ref) != tappedNotes_.end())
            continue;
        inCircle = n;
        break;
    }
    if (!inCircle) {
        doing_ = "song";
        return;
    }
    if (doing_ != "note") {
        // Seen in the circle: the tap follows after a reaction time.
        doing_ = "note";
        wait_ = static_cast<long>(std::abs(Gaussian(miss * 0.8 * kFps)));
    }
    if (wait_-- > 0) return;
    tappedNotes_.push_back(inCircle);
    TapAt(circle);
    doing_ = "song";
}

void Bot::Pose() {
    EventPoser* poser = LevelManager::Existing()->eventPose->GetComponent<EventPoser>();
    if (!poser || !poser->posingEvent) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    struct Limb {
        PoseHandle* handle;
        SceneObject* ring;
        bool snapped;
    };
    const Limb limbs[] = {
        {poser->playerRootHandle.get(), poser->targetRootHandle.get(), poser->rootSnapped},
        {poser->playerLeftArmHandle.get(), poser->targetLeftArmHandle.get(), poser->lArmSnapped},
        {poser->playerRightArmHandle.get(), poser->targetRightArmHandle.get(), poser->rArmSnapped},
        {poser->playerLeftLegHandle.get(), poser->targetLeftLegHandle.get(), poser->lLegSnapped},
        {poser->playerRightLegHandle.get(), poser->targetRightLegHandle.get(), poser->rLegSnapped}};
    const double slack = 1 - options_.skill;
    if (down_) {
        if (doing_ == "posePressed") {
            // The handle is held: take it to its ring, less the height it rides above the finger.
            for (const Limb& l : limbs)
                if (l.handle && l.handle->hold && l.ring) {
                    const Vector3 ring = l.ring->transform().position();
                    MoveTo({ring.x + static_cast<float>(Gaussian(slack * 45)),
                            ring.y - l.handle->fingerOffset +
                                static_cast<float>(Gaussian(slack * 45))});
                    break;
                }
            doing_ = "poseMoved";
            wait_ = 2 + static_cast<long>(slack * 12);
            return;
        }
        Release();
        doing_.clear();
        wait_ = 2 + static_cast<long>(slack * 20);
        return;
    }
    for (const Limb& l : limbs) {
        if (!l.handle || l.snapped || !Shown(&l.handle->gameObject()) || !l.ring) continue;
        if (!Press(CentreOf(l.handle->gameObject()))) return;
        doing_ = "posePressed";
        wait_ = 2 + static_cast<long>(slack * 10);
        return;
    }
}

void Bot::Twerk() {
    EventTwerk* twerk = LevelManager::Existing()->eventTwerk->GetComponent<EventTwerk>();
    if (!twerk) return;
    ScreenButton* button = twerk->screenButton.get();
    if (!down_) {
        if (!Live(button) || doing_ == "twerkDone") return;
        if (!Press(CentreOf(button->gameObject()))) return;
        doing_ = "twerk";
        sweep_ = 0;
        wait_ = 2;
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Faster sweeps with skill: three frames a sweep at best, about six times slower at worst.
    MoveTo({finger_.x, (sweep_++ % 2) ? kTwerkLow : kTwerkHigh});
    std::uniform_int_distribution<int> jitter(0, 1);
    wait_ = 2 + static_cast<long>(std::lround((1 - options_.skill) * 22)) + jitter(random_);
}

bool Bot::TapElement(SceneObject& element) {
    const Vector2 at = CentreOf(element);
    if (at.x < 0 || at.y < 0 || at.x > kScreenWidth || at.y > kScreenHeight) return false;
    // As a finger: whatever is on top there gets the tap, so wait while something covers it.
    auto hits = EventSystem::RaycastAll(at);
    SceneObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    if (!top || !(top == &element || top->transform().IsChildOf(&element.transform())))
        return false;
    TapAt(at);
    return true;
}

void Bot::TapAt(Vector2 at) {
    if (down_) Release();
    if (releasedFrame_ == frame_) Frames(1);
    game_->PointerDown(at);
    Frames(1);
    game_->PointerUp();
    releasedFrame_ = frame_;
}

bool Bot::Press(Vector2 at) {
    // A release and a press in one frame would read as a finger that never lifted.
    if (releasedFrame_ == frame_) return false;
    game_->PointerDown(at);
    finger_ = at;
    down_ = true;
    return true;
}

void Bot::MoveTo(Vector2 at) {
    game_->PointerMove(at);
    finger_ = at;
}

void Bot::Release() {
    game_->PointerUp();
    down_ = false;
    releasedFrame_ = frame_;
}
