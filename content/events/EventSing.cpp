#include "game/events/EventSing.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/events/EventPanelKit.h"
#include "content/events/EventPanels.h"
#include "game/events/NoteAnimationEvent.h"
#include "game/events/NoteObject.h"
#include "game/events/NoteScroller.h"
#include "game/events/Pulse.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The singing event: a lane across the lower screen drawn as a music staff, notes that scroll
// in from the right towards a glowing ring on the left, and a big tap circle under it.
namespace {

// Where the song plays, in canvas units from the screen's centre.
constexpr float kLaneY = -600;
constexpr float kCircleX = -360;
// The row's origin: with the first note 178 units before it (the easy levels), that note starts
// 360 units right of the ring, about a second and a half of lead-in at the easy speed; the
// harder levels start their first note 50 units past it, further out for their faster row.
constexpr float kRowX = kCircleX + 178 + 360;
constexpr float kNoteSize = 120;
constexpr float kCatchSize = 150;  // the ring's trigger box, a little smaller than the ring

using Palette::kGold;
using Palette::kPink;
using Palette::kWhite;
using UiKit::Caption;
using UiKit::Picture;

// Fades the note's picture: the soft glow behind the head is drawn at a quarter of the rest.
void FadeTo(Transform& t, float alpha) {
    if (auto* image = t.gameObject().GetComponent<Image>())
        image->color.a = (t.gameObject().name == "glow" ? 0.25f : 1.f) * alpha;
    for (Transform* c : t.children()) FadeTo(*c, alpha);
}

// "Correct": the note swells and fades; "Drop": it sinks, tilts and fades. Both end by
// removing the note.
std::shared_ptr<AnimatorController> NoteController() {
    auto c = AnimatorController::Create("SingNote");
    c->defaultState = "Idle";
    c->AddState("Idle", 1, true);
    c->AddState("Correct", 0.35f).AddEvent(1, "DestroyNote").motion = [](Animator& a, float t,
                                                                         float) {
        const float s = 1 + 0.7f * t;
        a.transform().SetLocalScale({s, s, 1});
        FadeTo(a.transform(), 1 - t);
    };
    c->AddState("Drop", 0.5f).AddEvent(1, "DestroyNote").motion = [](Animator& a, float t, float) {
        a.transform().SetLocalPosition({0, -150 * t * t, 0});
        a.transform().SetLocalRotation(Quaternion::Euler(0, 0, -35 * t));
        const float s = 1 - 0.3f * t;
        a.transform().SetLocalScale({s, s, 1});
        FadeTo(a.transform(), 1 - t);
    };
    c->AddAnyStateTransition("Correct").WhenTrigger("Correct");
    c->AddAnyStateTransition("Drop").WhenTrigger("Drop");
    return c;
}

// A quick squash on a tap, or a flash on a hit: the object's scale follows `peak` and back.
std::shared_ptr<AnimatorController> PulseController(const char* name, const char* trigger,
                                                    float length, float peak) {
    auto c = AnimatorController::Create(name);
    c->defaultState = "Idle";
    c->AddState("Idle", 1, true).motion = [](Animator& a, float, float) {
        a.transform().SetLocalScale({1, 1, 1});
    };
    c->AddState(trigger, length).motion = [peak](Animator& a, float t, float) {
        const float s = 1 + (peak - 1) * (t < 0.4f ? t / 0.4f : (1 - t) / 0.6f);
        a.transform().SetLocalScale({s, s, 1});
    };
    c->AddAnyStateTransition(trigger).WhenTrigger(trigger).ToSelf();
    c->AddTransition(trigger, "Idle").ExitTime(1);
    return c;
}

// A note: a tilted head, a stem and a flag on the animated child; the root carries the note's
// trigger box and body, so the picture's motion never moves it.
void BuildNote(SceneObject& root, Ref<EventSing> song) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta({kNoteSize, kNoteSize});
    root.AddComponent<BoxCollider2D>();
    root.AddComponent<Rigidbody2D>();
    auto* note = root.AddComponent<NoteObject>();
    note->eventSing = song;
    RectTransform* anim = UiKit::Box(&root, "noteAnim", {0, 0}, {kNoteSize, kNoteSize});
    SceneObject* picture = &anim->gameObject();
    note->noteAnim = picture->AddComponent<Animator>(NoteController());
    picture->AddComponent<NoteAnimationEvent>();
    Picture(picture, "glow", {0, -22}, {112, 92}, "disc", kWhite.WithAlpha(0.25f));
    Image* head = Picture(picture, "head", {-8, -22}, {74, 56}, "disc", kGold);
    head->transform().SetLocalRotation(Quaternion::Euler(0, 0, 22));
    Picture(picture, "stem", {24, 16}, {12, 92}, "square", kGold);
    Image* flag = Picture(picture, "flag", {42, 42}, {40, 16}, "pill", kGold);
    flag->transform().SetLocalRotation(Quaternion::Euler(0, 0, -40));
}

// Pops in, settles and goes within a second.
AnimationCurve FeedbackPop() {
    AnimationCurve c;
    c.AddKey(0, 0);
    c.AddKey(0.12f, 1.25f);
    c.AddKey(0.24f, 1);
    c.AddKey(0.8f, 1);
    c.AddKey(1, 0);
    return c;
}

SceneObject* Feedback(SceneObject* panel, const std::string& name, Color color,
                      std::vector<std::string> texts) {
    Text* label = Caption(panel, name, {kCircleX + 60, kLaneY + 230}, {760, 170}, "", 110, color);
    return EventPanelKit::PopUp(label->gameObject(), label, std::move(texts), FeedbackPop(), 1);
}

}  // namespace

SceneObject* EventPanels::Sing(SceneObject& canvas) {
    SceneObject* panel = UiKit::Panel(&canvas, "eventSing");
    auto* song = panel->AddComponent<EventSing>();
    song->notesAmount = 10;
    song->startSpawnDistance = -178;
    song->startSpawnDistanceHarderLevels = 50;
    song->minSpawnDistance = 150;
    song->maxSpawnDistance = 300;

    // The lane: a dark band across the screen with a five-line staff on it.
    // It spans the screen's width whatever its shape (a tablet's canvas is wider than the
    // reference), its ends at the screen's edges.
    auto* lane =
        Picture(panel, "lane", {0, kLaneY}, {1125, 250}, "pill", Palette::kInk.WithAlpha(0.78f))
            ->gameObject()
            .GetComponent<RectTransform>();
    lane->SetAnchors({0, 0.5f}, {1, 0.5f});
    lane->SetSizeDelta({0, 250});
    lane->SetAnchoredPosition({0, kLaneY});
    for (int i = 0; i < 5; ++i)
        Picture(panel, "staffLine" + std::to_string(i), {0, kLaneY - 68 + 34.f * i}, {1125, 5},
                "square", kWhite.WithAlpha(0.28f));

    // Under the ring, so the ring sits on top of its glow.
    Image* highlight = Picture(panel, "tutorialHighlight", {kCircleX, kLaneY}, {330, 330}, "disc",
                               {1, 0.9f, 0.45f, 0.4f});
    auto* glow = highlight->gameObject().AddComponent<Pulse>();
    glow->type = Pulse::PulseType::Center;
    glow->pulseStrength = 0.25f;
    glow->pulseSpeed = 1.2f;
    highlight->gameObject().SetActive(false);
    song->tutorialHighlight = &highlight->gameObject();

    // The hit circle: a bright ring with a dark middle; its trigger box catches the notes.
    RectTransform* ringRect =
        UiKit::Box(panel, "hitCircleAnimator", {kCircleX, kLaneY}, {210, 210});
    SceneObject* ring = &ringRect->gameObject();
    ring->tag = NoteObject::kActivatorTag;
    ring->AddComponent<BoxCollider2D>()->size = {kCatchSize, kCatchSize};
    song->hitCircleAnimator =
        ring->AddComponent<Animator>(PulseController("SingHitCircle", "Hit", 0.25f, 1.22f));
    Picture(ring, "ring", {0, 0}, {210, 210}, "disc", kPink);
    Picture(ring, "inner", {0, 0}, {166, 166}, "disc", Palette::kPlum);
    Picture(ring, "centre", {0, 0}, {40, 40}, "disc", kWhite.WithAlpha(0.35f));

    // The row of notes, moved as one by its scroller.
    RectTransform* rowRect = UiKit::Box(panel, "noteParent", {kRowX, kLaneY}, {10, 10});
    song->noteParent = &rowRect->gameObject();
    song->noteScroller = rowRect->gameObject().AddComponent<NoteScroller>();
    Ref<EventSing> songRef(song);
    song->noteObjectTemplate =
        Template{"noteObjectTemplate", [songRef](SceneObject& root) { BuildNote(root, songRef); }};

    // The tutorial's own note, waiting in the ring until the first tap.
    RectTransform* tutorialRect =
        UiKit::Box(panel, "tutorialNote", {kCircleX, kLaneY}, {kNoteSize, kNoteSize});
    SceneObject* tutorialObj = &tutorialRect->gameObject();
    BuildNote(*tutorialObj, songRef);
    song->tutorialNote = tutorialObj->GetComponent<NoteObject>();
    tutorialObj->SetActive(false);

    // Sparkles burst from the ring on a hit.
    RectTransform* sparkRect = UiKit::Box(panel, "sparkles", {kCircleX, kLaneY}, {10, 10});
    auto* sparkles = sparkRect->gameObject().AddComponent<ParticleSystem>();
    sparkles->playOnAwake = false;
    sparkles->loop = false;
    sparkles->startLifetime = 0.6f;
    sparkles->startSpeed = 4;
    sparkles->startSize = 0.1f;
    sparkles->startColor = {1, 0.9f, 0.5f};
    song->sparkles = sparkles;

    // The circle to tap, under the lane.
    RectTransform* tapRect = UiKit::Box(panel, "singCircle", {0, -1010}, {260, 260});
    SceneObject* tap = &tapRect->gameObject();
    song->singCircle = tap->AddComponent<Animator>(PulseController("SingTap", "Tap", 0.2f, 0.86f));
    Picture(tap, "rim", {0, 0}, {260, 260}, "disc", kWhite.WithAlpha(0.9f));
    Picture(tap, "face", {0, 0}, {230, 230}, "disc", kPink);
    Caption(tap, "label", {0, 0}, {260, 130}, "TAP", 88, kWhite);

    // The caption on a dark card of its own, so it reads over the stage.
    Image* card = Picture(panel, "tutorialText", {0, kLaneY + 290}, {980, 210}, "rounded",
                          Palette::kBackdrop);
    Caption(&card->gameObject(), "caption", {0, 0}, {920, 190},
            "Tap when the note is in the circle!", 72, kWhite);
    card->gameObject().SetActive(false);
    song->tutorialText = &card->gameObject();

    // A pointing hand over the tap circle: a palm and a raised finger, bobbing.
    RectTransform* fingerRect =
        UiKit::Box(EventPanelKit::ThumbFX(*panel), "tutorialFinger", {175, -1040}, {200, 260});
    SceneObject* finger = &fingerRect->gameObject();
    fingerRect->transform().SetLocalRotation(Quaternion::Euler(0, 0, 25));
    Picture(finger, "palm", {0, -50}, {150, 150}, "rounded", {1, 0.87f, 0.76f, 1});
    Picture(finger, "indexFinger", {-40, 60}, {54, 150}, "pill", {1, 0.87f, 0.76f, 1});
    Picture(finger, "nail", {-40, 116}, {34, 30}, "pill", {1, 0.95f, 0.92f, 1});
    auto* bob = finger->AddComponent<Pulse>();
    bob->type = Pulse::PulseType::In;
    bob->pulseStrength = 0.12f;
    bob->pulseSpeed = 1.5f;
    finger->SetActive(false);
    song->tutorialFinger = finger;

    song->singCorrectFeedback =
        Feedback(panel, "singCorrectFeedback", kGold, {"Perfect!", "Great!", "Amazing!", "Yas!"});
    song->singIncorrectFeedback = Feedback(panel, "singIncorrectFeedback", {1, 0.45f, 0.45f, 1},
                                           {"Oops!", "Off beat!", "Too early!"});
    song->missFeedback = Feedback(panel, "missFeedback", Palette::kMist, {"Missed!", "Too late!"});

    panel->SetActive(false);
    return panel;
}
