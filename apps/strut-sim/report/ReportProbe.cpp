/*
 * Turns the frames and output lines of a bot run into one facts line per level, plus timeline
 * marks. Attach hooks the bot's callbacks: Frame reads the game state and opens a window when a
 * new LevelManager appears outside the home scene, Close seals the window's figures, and Pair
 * joins the oldest sealed window with the oldest printed level line. Both queues are first in,
 * first out, so windows and lines must come in the same order. The callbacks hold a pointer to the
 * probe, which must outlive the bot's use of them.
 */
#include "apps/strut-sim/report/ReportProbe.h"

#include <algorithm>
#include <cmath>

#include "apps/strut-sim/Bot.h"
#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/state/GameData.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"

namespace {
// A LevelManager found in the scene with this build index opens no window, so a window already
// open runs on through that scene.
constexpr int kHomeScene = 1;

bool Shown(const SceneObject* o) {
    return o && o->activeInHierarchy() && !o->isDestroyPending();
}
template <class T>
bool Shown(const Ref<T>& c) {
    return c && Shown(&c->gameObject());
}
bool Live(const Ref<Button>& b) {
    return Shown(b) && b->IsInteractable();
}
bool ShownObject(const Ref<SceneObject>& o) {
    return o && Shown(o.get());
}
}  // namespace

void ReportProbe::Attach(BotOptions& bot, std::function<void(const std::string&)> line,
                         std::function<void(const std::string&)> facts) {
    facts_ = std::move(facts);
    bot.out = [this, line = std::move(line)](const std::string& text) {
        Json j;
        JsonError error;
        // Text that does not parse, or that carries a summary, is passed on but joins no window. A
        // missing run or level is taken as 0.
        if (Json::Parse(text, j, error) && !j.Find("summary")) {
            const Json* run = j.Find("run");
            const Json* level = j.Find("level");
            lines_.push_back({static_cast<int>(run ? run->asInt() : 0),
                              static_cast<int>(level ? level->asInt() : 0)});
            // The open window's level is over (unless the line is of a window closed already,
            // waiting for it): what follows in the window (home, the shop) is no moment of it.
            if (started_ && closed_.empty()) ended_ = true;
        }
        // The printed line goes out before Pair, so a level's facts reach their receiver after the
        // line they belong to.
        line(text);
        Pair();
    };
    bot.onFrame = [this](Engine& engine) {
        Frame(engine);
        return true;
    };
    // Close comes first because it still needs this run's bar counts. Dropping playing_ lets the
    // next run open a window even if its LevelManager has the same address.
    bot.onRunEnd = [this](int) {
        Close();
        playing_.reset();
        barsFilled_ = 0;
        lastBar_ = 0;
    };
}

std::vector<std::string> ReportProbe::TakeMarks() {
    std::vector<std::string> out;
    out.swap(marks_);
    return out;
}

void ReportProbe::Mark(const std::string& kind, const std::string& title) {
    // Callers need no checks of their own: a mark is dropped without a timeline, outside a window,
    // and once the level's line has been printed.
    if (!timeline_ || !started_ || ended_) return;
    Json m = Json::MakeObject();
    m.Set("mark", kind);
    // Time comes from the frame count, rounded to hundredths: 50 frames at 30 a second would give
    // 1.67.
    m.Set("at", std::round(static_cast<double>(frame_ - startFrame_) / Bot::kFps * 100) / 100);
    m.Set("title", title);
    pending_.push_back(m.Dump());
}

void ReportProbe::Frame(Engine& engine) {
    ++frame_;
    LevelManager* lm = LevelManager::Existing();
    const bool inLevelScene = lm && engine.activeScene().buildIndex != kHomeScene;
    if (inLevelScene && lm != playing_.get()) {
        // Must run before started_ is set, or the first level would seal an empty window and shift
        // the pairing by one.
        Close();
        started_ = true;
        ended_ = false;
        playing_ = lm;
        startFrame_ = frame_;
        // Starting from the present balance keeps earlier differences out of the new window.
        gems_ = static_cast<double>(GameData::gems);
        // -1 means not counted yet, so the first count of a level makes no mark.
        garments_ = -1;
        falling_ = win_ = lose_ = false;
        event_.clear();
    }

    // The ad manager's journal starts again with each launch.
    if (AdManager::requestsMade() < adsSeen_) adsSeen_ = 0;
    const std::uint64_t made = AdManager::requestsMade();
    const auto& requests = AdManager::requests();
    // New requests are the tail of the list. Should it hold fewer entries than the counter rose,
    // the bound keeps the start index from wrapping: with 10 seen, 14 made and 3 held, fresh is 3
    // and reading starts at index 0.
    const std::uint64_t fresh = std::min<std::uint64_t>(made - adsSeen_, requests.size());
    adsSeen_ = made;
    for (size_t i = requests.size() - fresh; i < requests.size(); ++i) {
        const AdManager::Request& r = requests[i];
        if (r.kind == "interstitial") {
            if (r.outcome == "shown") {
                ++interstitials_;
                Mark("offer", "interstitial shown");
            }
            continue;
        }
        Offer& o = offers_[r.placement];
        ++o.taken;
        o.paid += r.outcome == "success";
        Mark("offer", r.placement + " taken: " + (r.outcome == "success" ? "paid" : r.outcome));
    }

    UIManager* ui = UIManager::Instance.get();
    WinBonusController* win = ui ? ui->winMenu.get() : nullptr;
    LoseController* lose = ui ? ui->loseMenu.get() : nullptr;
    const bool winUp = win && Shown(&win->gameObject());
    const bool loseUp = lose && Shown(&lose->gameObject());
    // Forgetting the placements only when both result screens are down makes an offer count once
    // per showing, however many frames its button stays live.
    if (!winUp && !loseUp) onScreen_.clear();
    auto offer = [&](bool live, const std::string& placement) {
        if (!live || !onScreen_.insert(placement).second) return;
        ++offers_[placement].shown;
        Mark("offer", placement + " offered");
    };
    if (winUp) {
        offer(Live(win->rewardButton), "RewardMultiplier");
        offer(Live(win->claimWeaponButton), "ProgressUnlock");
    }
    if (loseUp) offer(Live(lose->rvButton), lose->Placement());

    // Every step of the balance, up or down, in the window of the level being played.
    const double gems = static_cast<double>(GameData::gems);
    // The net change of one frame is one step: 100 to 130 adds 30 to earned_, then 130 to 110 adds
    // 20 to spent_. Gains under the win screen are earned too, but get no mark.
    if (started_ && gems != gems_) {
        (gems > gems_ ? earned_ : spent_) += std::abs(gems - gems_);
        if (gems > gems_ && !winUp)
            Mark("gem", "+" + std::to_string(static_cast<long>(gems - gems_)) + " gems");
    }
    gems_ = gems;

    if (Log::written() < logSeen_) logSeen_ = 0;
    const std::uint64_t written = Log::written();
    const auto& lines = Log::Lines();
    const std::uint64_t newLines = std::min<std::uint64_t>(written - logSeen_, lines.size());
    // Moved forward before the early return below, so lines logged outside a window are not read
    // later as marks of the next one.
    logSeen_ = written;
    if (!timeline_ || !started_) return;
    for (size_t i = lines.size() - newLines; i < lines.size(); ++i) {
        const std::string& t = lines[i].text;
        if (t.rfind("Cleared level_", 0) == 0) Mark("cleared", t);
        if (t.rfind("Failed level_", 0) == 0) Mark("failed", t);
    }
    if (winUp && !win_) Mark("win screen", "the win screen opens");
    if (loseUp && !lose_) Mark("lose screen", "the lose screen opens");
    win_ = winUp;
    lose_ = loseUp;

    // If several event objects are shown, the last test that holds names the event. With none
    // shown event_ becomes empty, so the same event starting again is marked again.
    std::string event;
    if (lm) {
        if (ShownObject(lm->eventDance)) event = "Dancing";
        if (ShownObject(lm->eventSing)) event = "Singing";
        if (ShownObject(lm->eventPose)) event = "Photoshoot";
        if (ShownObject(lm->eventTwerk)) event = "Twerking";
    }
    if (!event.empty() && event != event_) Mark("event", event + " begins");
    event_ = event;

    GameManager* gm = GameManager::Existing();
    PlayerController* player = gm ? gm->player.get() : nullptr;
    if (player) {
        const int garments = player->CountFemalePieces();
        if (garments_ >= 0 && garments > garments_)
            Mark("pick-up", "wears " + std::to_string(garments) + " garments");
        if (garments_ >= 0 && garments < garments_)
            Mark("garment lost", "wears " + std::to_string(garments) + " garments");
        garments_ = garments;
        // The rival's bump: the animator's "Falling" flag, as the player's steering reads it.
        const bool falling = player->anim && player->anim->GetBool("Falling");
        if (falling && !falling_) Mark("fall", "falls");
        falling_ = falling;
    }
}

void ReportProbe::Close() {
    // Both the next level and the run's end call this; the flag keeps one window from being sealed
    // twice.
    if (!started_) return;
    started_ = false;
    // A full bar is saved as 0 again: a fall in the saved fill is one more piece earned.
    const double bar = static_cast<double>(GameData::unlockProgression);
    // With 0.8 at the last window's end and 0.2 now, one bar was filled and unlockBar becomes 1.2.
    // Unlike the gems and offers, this count carries on through the run.
    if (bar < lastBar_) ++barsFilled_;
    lastBar_ = bar;
    int owned = 0;
    for (int s = 0; s < 5; ++s) owned += GameData::UnlockedPieces(static_cast<Item>(s)).Count();

    Json facts = Json::MakeObject();
    facts.Set("earned", earned_);
    facts.Set("spent", spent_);
    facts.Set("unlockProgression", bar);
    facts.Set("unlockBar", barsFilled_ + bar);
    facts.Set("owned", owned);
    Json offers = Json::MakeObject();
    for (const auto& [name, o] : offers_) {
        Json j = Json::MakeObject();
        j.Set("shown", o.shown);
        j.Set("taken", o.taken);
        j.Set("paid", o.paid);
        offers.Set(name, std::move(j));
    }
    facts.Set("offers", std::move(offers));
    facts.Set("interstitials", interstitials_);
    closed_.push_back({std::move(facts), std::move(pending_)});
    // A moved-from vector has no promised content, so it is cleared before the next window fills
    // it.
    pending_.clear();
    offers_.clear();
    interstitials_ = 0;
    earned_ = spent_ = 0;
    Pair();
}

void ReportProbe::Pair() {
    while (!closed_.empty() && !lines_.empty()) {
        Closed c = std::move(closed_.front());
        closed_.erase(closed_.begin());
        const auto [run, level] = lines_.front();
        lines_.erase(lines_.begin());
        Json facts = Json::MakeObject();
        facts.Set("run", run);
        facts.Set("level", level);
        for (auto& [k, v] : c.facts.asObject()) facts.Set(k, v);
        // Not reset at a run's end: after 10 plays in one run, the next run's first play is number
        // 11.
        ++plays_;
        for (const std::string& m : c.marks) {
            // The mark's level line, counted from the run's first: a level played again has a
            // line of its own.
            Json j;
            JsonError error;
            Json::Parse(m, j, error);
            j.Set("play", plays_);
            marks_.push_back(j.Dump());
        }
        // Called after the marks are stored, so a receiver that calls TakeMarks from here already
        // gets this level's marks.
        if (facts_) facts_(facts.Dump());
    }
}
