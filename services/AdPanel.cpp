/*
 * Builds a full-screen advertisement out of scene objects and runs its countdown until it closes.
 * Open creates the canvas, backdrop, labels and close button and returns the panel; it takes no
 * callbacks, so the caller sets onCountdownEnd and onClosed on the result. Update adds up frame
 * time, ends the countdown and applies a scripted close, while the button goes through Close. Both
 * routes meet in CloseNow, which destroys the object and reports whether the countdown was sat
 * out.
 */
#include "services/AdPanel.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ServiceConfig.h"

namespace {
RectTransform* Element(Engine& e, const std::string& name, Transform& parent, Vector2 anchor,
                       Vector2 pivot, Vector2 position, Vector2 size) {
    SceneObject* obj = e.CreateObject(name, &parent);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Text* Label(SceneObject& obj, const std::string& text, int size, Color color) {
    auto* t = obj.AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = Text::Alignment::MiddleCenter;
    // The X label covers the whole close button, so labels stay out of hit testing and leave the
    // tap to what lies beneath.
    t->raycastTarget = false;
    return t;
}
}  // namespace

AdPanel* AdPanel::Open(Engine& engine, Kind kind, float countdown, float autoCloseAt) {
    SceneObject* root = engine.CreateObject("AdPanel");
    engine.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* panel = root->AddComponent<AdPanel>();
    panel->kind = kind;
    // A negative countdown becomes 0, which still ends in the first Update, not here.
    panel->countdown = countdown > 0 ? countdown : 0;
    panel->autoCloseAt = autoCloseAt;

    Transform& t = root->transform();
    // The backdrop takes every tap, so nothing behind the advertisement can be pressed.
    SceneObject* backdrop = engine.CreateObject("Backdrop", &t);
    backdrop->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->color = Color{0.06f, 0.05f, 0.09f, 1};

    RectTransform* title =
        Element(engine, "Title", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1000, 200});
    panel->titleLabel_ = Label(title->gameObject(),
                               kind == Kind::Rewarded ? "Rewarded advertisement" : "Advertisement",
                               72, Color{1, 1, 1, 1});

    // Says whose advertisement this is: the game's own test network, on which nothing real is
    // shown or paid for.
    RectTransform* network =
        Element(engine, "Network", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1000, 120});
    panel->networkLabel_ =
        Label(network->gameObject(),
              ServiceConfig::demo() ? "Local test network (demo)" : "Local test network", 48,
              Color{0.75f, 0.75f, 0.8f, 1});

    RectTransform* count = Element(engine, "Countdown", t, {0, 1}, {0, 1}, {60, -120}, {600, 140});
    panel->countdownLabel_ = Label(count->gameObject(), "", 56, Color{0.9f, 0.9f, 0.9f, 1});

    RectTransform* close =
        Element(engine, "CloseButton", t, {1, 1}, {1, 1}, {-60, -120}, {160, 160});
    close->gameObject().AddComponent<Image>()->color = Color{1, 1, 1, 0.85f};
    auto* button = close->gameObject().AddComponent<Button>();
    // The listener holds a Ref, so a click after the panel is gone does nothing.
    Ref<AdPanel> self(panel);
    button->onClick.AddListener([self] {
        if (self) self->Close();
    });
    panel->closeButton_ = button;
    RectTransform* cross = Element(engine, "Label", close->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, {160, 160});
    Label(cross->gameObject(), "X", 80, Color{0.1f, 0.1f, 0.1f, 1});

    // Fills in the countdown text and the button state before the first Update runs.
    panel->Refresh();
    return panel;
}

void AdPanel::Close() {
    if (closed_ || !canClose()) return;
    CloseNow();
}

void AdPanel::CloseNow() {
    if (closed_) return;
    // Set before the handler runs, so a handler that calls Close again returns at once and
    // onClosed is raised a single time.
    closed_ = true;
    const bool satOut = countdownDone_;
    engine().Destroy(&gameObject());
    if (auto done = std::move(onClosed)) done(satOut);
}

void AdPanel::Update() {
    if (closed_) return;
    elapsed_ += Time::unscaledDeltaTime();
    const bool closeDue = autoCloseAt >= 0 && elapsed_ >= autoCloseAt;
    // A scripted early close wins over a countdown that runs out in the same frame.
    if (closeDue && autoCloseAt < countdown) {
        // With countdown 5 and autoCloseAt 1, one long frame that reaches 6 s still reports satOut
        // as false. With autoCloseAt 5 this branch is skipped, the countdown ends below and satOut
        // is true.
        CloseNow();
        return;
    }
    if (!countdownDone_ && elapsed_ >= countdown) {
        // Set before the callback, so a handler that calls Close passes canClose and reports a
        // full countdown.
        countdownDone_ = true;
        if (onCountdownEnd) onCountdownEnd();
    }
    if (closeDue) {
        CloseNow();
        return;
    }
    Refresh();
}

void AdPanel::Refresh() {
    // Rounded up, so 4.2 s left reads 5 and the last fraction of a second reads 1, not 0.
    const int seconds = static_cast<int>(std::ceil(remaining()));
    if (Text* label = countdownLabel_.get()) {
        if (kind == Kind::Rewarded)
            label->text = countdownDone_ ? "Reward earned" : "Reward in " + std::to_string(seconds);
        else
            label->text = countdownDone_ ? "" : "Close in " + std::to_string(seconds);
    }
    if (Button* b = closeButton_.get()) b->interactable = canClose();
}
