/*
 * Leads a new player through buying the first wig, as a chain of stages: open the shop, buy, close
 * the shop, play. Update polls the condition of the current stage, and each WaitFor method that
 * sees it met moves the stage on, changes which controls work and points highlighter and hand at
 * the next one. The hand runs its own endless loop of tweens, where each link starts the next,
 * until TapLocation or OnDestroy stops it. OnEnable comes first: it ends everything for a player
 * who owns a wig and otherwise makes sure the wig can be paid for.
 */
#include "game/runway/TutorialManager.h"

#include <algorithm>

#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopItem.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Settings.h"

namespace {
// Start switches these sections off and OnDestroy switches the same list on again.
constexpr const char* kOtherSections[] = {"makeup", "top", "skirt", "heel"};
constexpr float kHairHighlight = 230;
constexpr float kWigHighlight = 400;

// Asks about the whole hierarchy, so an object that is itself active under a hidden parent counts
// as not shown.
bool Shown(const Ref<SceneObject>& obj) {
    return obj && obj->activeInHierarchy();
}
}  // namespace

// Out of line so the class has one home for its virtual table.
TutorialManager::~TutorialManager() = default;

HomeController* TutorialManager::home() const {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->homeMenu.get() : nullptr;
}

void TutorialManager::OnEnable() {
    if (done_) return;
    if (GameData::hairsUnlocked.Count() > 0) {
        // A player who owns a wig has bought one before: nothing to show.
        done_ = true;
        FinishTutorial();
        engine().Destroy(&gameObject());
        return;
    }
    // Only ever raises the balance: a player with more gems than kFirstWigGems keeps them all.
    if (GameData::gems < kFirstWigGems) {
        GameData::gems = kFirstWigGems;
        if (UIManager* ui = UIManager::Instance.get(); ui && ui->ingameMenu)
            ui->ingameMenu->UpdateGemCounter();
    }
    if (HomeController* h = home()) h->doingTutorial = true;
}

void TutorialManager::Start() {
    if (done_) return;
    currentStage = Type::OpenShop;
    HomeController* h = home();
    if (h) {
        h->VisibleStartButton(false);
        for (const char* key : kOtherSections) h->ActivateShopButton(key, false);
    }
    if (highlighterCanvasGroup) highlighterCanvasGroup->alpha = 0.5f;
    if (tutorialCanvas) tutorialCanvas->alpha = 1;
    if (textMesh) textMesh->gameObject().SetActive(false);
    const Vector3 at =
        PointOf(h && h->hairButton ? &h->hairButton->gameObject() : nullptr) + Vector3{5, 0, 0};
    // doSquish works out its pulse from this field, so it has to change together with the size
    // given to PlaceHighlighter.
    highlighterSize = kHairHighlight;
    PlaceHighlighter(at, kHairHighlight);
    TapLocation(at, true);
}

void TutorialManager::Update() {
    if (done_) return;
    switch (currentStage) {
        case Type::OpenShop:
            WaitForShopToOpen();
            break;
        case Type::Buy:
            WaitForUnlock();
            break;
        case Type::CloseShop:
            WaitForShopToClose();
            break;
        default:
            break;
    }
}

void TutorialManager::OnDestroy() {
    for (auto* t : {&handTween, &handScaleTween, &fadeTween_})
        if (*t) {
            (*t)->Stop();
            t->reset();
        }
    // Gone before the first purchase (the scene was left): the block goes with it. Only its own
    // block: after it, the flag is the shop's, for an advertisement that may be on its way.
    BlockAdUnlocks(false);
    // The other shop sections come back only here, once the stages have run to Play; the start
    // button was already shown when the shop closed.
    if (currentStage != Type::Play) return;
    HomeController* h = home();
    if (!h) return;
    h->VisibleStartButton(true);
    for (const char* key : kOtherSections) h->ActivateShopButton(key, true);
    if (h->hairScroll) h->hairScroll->horizontal = true;
    h->doingTutorial = false;
}

void TutorialManager::BlockAdUnlocks(bool block) {
    // blockingAds_ remembers whether this object set the shared flag. After the purchase it is
    // false, so the call from OnDestroy returns here and leaves ShopItem::isShowingAd as others
    // set it.
    if (block == blockingAds_) return;
    blockingAds_ = block;
    ShopItem::isShowingAd = block;
}

void TutorialManager::FinishTutorial() {
    UIManager::doTutorial = false;
    Settings::SetInt("tut", 1);
    Settings::Save();
}

// Gives the centre of a control in the coordinates of the hand's parent, going through screen
// space because the two may sit under different parents. With the centre at screen x 600, the
// parent's origin at 400 and a scale of 2, the result is x = 100. The zero vector stands for a
// point that can't be worked out.
Vector3 TutorialManager::PointOf(const SceneObject* control) const {
    if (!control || !hand) return {};
    auto* rect = control->GetComponent<RectTransform>();
    Transform* parent = hand->transform().parent();
    auto* space = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect || !space) return {};
    const Rect r = rect->rect();
    const Vector2 screen = rect->LocalToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
    const Vector2 origin = space->LocalToScreen({0, 0, 0});
    const Vector2 scale = space->ScreenScale();
    // A parent scaled to nothing would make the division below meaningless.
    if (scale.x == 0 || scale.y == 0) return {};
    return {(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y, 0};
}

void TutorialManager::PlaceHighlighter(Vector3 at, float side) {
    if (!highlighter) return;
    highlighter->SetAnchoredPosition({at.x, at.y});
    highlighter->SetSizeDelta({side, side});
}

void TutorialManager::WaitForShopToOpen() {
    HomeController* h = home();
    if (!h || !Shown(h->shopBar)) return;
    // Moving the stage on first means the set-up below happens once, not on each frame the shop is
    // open.
    currentStage = Type::Buy;
    highlighterSize = kWigHighlight;
    const Vector3 wig = PointOf(h->firstWig.get());
    PlaceHighlighter(wig, kWigHighlight);
    TapLocation(wig, false);
    // The highlighter is placed once, so the list must not scroll the wig out from under it. With
    // the back button off as well, the stage can't be left without buying.
    if (h->hairScroll) h->hairScroll->horizontal = false;
    if (h->backButton) h->backButton->interactable = false;
    // Only paying unlocks the first wig.
    BlockAdUnlocks(true);
    if (textMesh) textMesh->gameObject().SetActive(true);
}

void TutorialManager::WaitForUnlock() {
    if (GameData::hairsUnlocked.Count() == 0) return;
    currentStage = Type::CloseShop;
    // The first wig is bought: the rest of the shop unlocks as it always does, advertisements
    // included, for the rest of this visit.
    BlockAdUnlocks(false);
    if (textMesh) textMesh->gameObject().SetActive(false);
    HomeController* h = home();
    // The next stage waits for the shop to close, so the way out has to work again before the hand
    // points at it.
    if (h && h->backButton) h->backButton->interactable = true;
    highlighterSize = kHairHighlight;
    const Vector3 back = PointOf(h && h->backButton ? &h->backButton->gameObject() : nullptr);
    PlaceHighlighter(back, kHairHighlight);
    TapLocation(back, true);
}

void TutorialManager::WaitForShopToClose() {
    HomeController* h = home();
    // Only a visible shop bar holds this stage; having no home controller counts as closed.
    if (h && Shown(h->shopBar)) return;
    currentStage = Type::Play;
    if (fadeTween_) fadeTween_->Stop();
    Ref<CanvasGroup> group = highlighterCanvasGroup;
    fadeTween_ = EventTween::Create();
    // Begins at the 0.5 alpha that Start gave the highlighter, so the fade has no jump. The
    // callback captures the canvas group and not this component.
    fadeTween_->SetStart(0.5f)
        .SetEnd(0)
        .SetTime(0.12f)
        .SetEase(Ease::InOutQuad)
        .SetOnUpdate([group](float v, float) {
            if (group) group->alpha = v;
        });
    if (h) h->VisibleStartButton(true);
    const Vector3 start = PointOf(h ? h->startButtonVisual.get() : nullptr) + Vector3{0, -30, 0};
    TapLocation(start, false);
    FinishTutorial();
}

// Restarts the hand's loop at a new target. Mirroring flips both the hand and the side it rests
// on: with a tapOffset x of 40, the hand waits 40 to the right of the target, or 40 to the left
// when mirrored.
void TutorialManager::TapLocation(Vector3 position, bool mirrored) {
    // Every link of the loop is held in one of these two, so stopping them here ends the old loop
    // whatever phase it was in.
    for (auto* t : {&handTween, &handScaleTween})
        if (*t) {
            (*t)->Stop();
            t->reset();
        }
    mirror_ = mirrored ? -1.f : 1.f;
    target_ = position;
    rest_ = position + Vector3{mirror_ * tapOffset.x, tapOffset.y, tapOffset.z};
    if (hand) {
        hand->transform().SetLocalScale({mirror_, 1, 1});
        hand->transform().SetLocalPosition(rest_);
    }
    doTap();
}

// First link: the hand speeds up from its rest to the target in 0.4 s. This and the later
// callbacks hold a Ref that is tested before use, as a tween may call back after the component has
// gone.
void TutorialManager::doTap() {
    Ref<TutorialManager> self(this);
    handTween = EventTween::Create();
    EventTween* tween = handTween.get();
    tween->SetStart(0).SetEnd(1).SetTime(0.4f).SetEase(Ease::InQuad);
    tween->SetOnUpdate([self](float v, float) {
        if (!self || !self->hand) return;
        const float k = std::clamp(v, 0.f, 1.f);
        self->hand->transform().SetLocalPosition(self->rest_ + (self->target_ - self->rest_) * k);
    });
    tween->SetOnComplete([self, tween] {
        // A link goes on only while its tween is still the current one; otherwise a replaced tween
        // could start a second loop beside the new one.
        if (!self || !self->StillCurrent(tween)) return;
        self->handTween.reset();
        self->doSquish();
    });
}

void TutorialManager::doSquish() {
    Ref<TutorialManager> self(this);
    handScaleTween = EventTween::Create();
    EventTween* squash = handScaleTween.get();
    // Runs from 1 down to 0, so the squash is strongest at the touch and then relaxes. At v = 1
    // the hand is 1.2 wide and 0.7 high, and a highlighter of 400 swells to 440.
    squash->SetStart(1).SetEnd(0).SetTime(0.2f).SetEase(Ease::OutQuad);
    squash->SetOnUpdate([self](float v, float) {
        if (!self) return;
        if (self->hand)
            self->hand->transform().SetLocalScale(
                {(1 + 0.2f * v) * self->mirror_, 1 - 0.3f * v, 1});
        if (self->highlighter) {
            const float side = (1 + 0.1f * v) * self->highlighterSize;
            self->highlighter->SetSizeDelta({side, side});
        }
    });
    squash->SetOnComplete([self, squash] {
        if (self && self->handScaleTween.get() == squash) self->handScaleTween.reset();
    });
    // The pause lasts 0.14 s and the squash 0.2 s, so the hand already draws back while it regains
    // its shape. That overlap is why the two tweens need separate members.
    handTween = EventTween::Create();
    EventTween* pause = handTween.get();
    pause->SetTime(0.14f);
    pause->SetOnComplete([self, pause] {
        if (!self || !self->StillCurrent(pause)) return;
        self->handTween.reset();
        self->handBack();
    });
}

// Last link: the hand returns to its rest, waits 0.25 s and taps again. One full round takes 0.4 +
// 0.14 + 0.4 + 0.25 = 1.19 s.
void TutorialManager::handBack() {
    Ref<TutorialManager> self(this);
    handTween = EventTween::Create();
    EventTween* back = handTween.get();
    back->SetStart(0).SetEnd(1).SetTime(0.4f).SetEase(Ease::InOutQuad);
    back->SetOnUpdate([self](float v, float) {
        if (!self || !self->hand) return;
        const float k = std::clamp(v, 0.f, 1.f);
        self->hand->transform().SetLocalPosition(self->target_ + (self->rest_ - self->target_) * k);
    });
    back->SetOnComplete([self, back] {
        if (!self || !self->StillCurrent(back)) return;
        // The rest before the next tap is a link of the chain too.
        self->handTween = EventTween::Create();
        EventTween* rest = self->handTween.get();
        rest->SetTime(0.25f);
        rest->SetOnComplete([self, rest] {
            if (!self || !self->StillCurrent(rest)) return;
            self->doTap();
        });
    });
}
