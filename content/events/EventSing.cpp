#include "game/events/EventSing.h"

#include <memory>

#include "content/SceneFiles.h"
#include "content/events/EventPanels.h"
#include "game/events/NoteObject.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

// The singing event is content/ui/EventSing.json: a lane across the lower screen drawn as a
// music staff, notes that scroll in from the right towards a glowing ring on the left, and a big
// tap circle under it. The row's origin lies 178 + 360 units right of the ring: with the first
// note 178 units before it (the easy levels) that note starts 360 units right of the ring, about
// a second and a half of lead-in at the easy speed; the harder levels start their first note 50
// units past it, further out for their faster row. A note (content/ui/templates/SingNote.json)
// carries its trigger box and body on its root and its picture on the animated child, so the
// picture's motion never moves the box. The animators' controllers are code: their states move
// the objects by functions.
namespace {

constexpr const char* kNoteFile = "ui/templates/SingNote.json";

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

// What a note's file cannot say: the song it belongs to and its animator's controller.
void FinishNote(SceneObject& root, Ref<EventSing> song) {
    auto* note = root.GetComponent<NoteObject>();
    if (!note) return;
    note->eventSing = song;
    if (note->noteAnim) note->noteAnim->SetController(NoteController());
}

}  // namespace

SceneObject* EventPanels::Sing(SceneObject& canvas) {
    return SceneFiles::Instance("ui/EventSing.json", &canvas.transform(), [](SceneObject& panel) {
        auto* song = panel.GetComponent<EventSing>();
        if (!song) return;
        if (song->hitCircleAnimator)
            song->hitCircleAnimator->SetController(
                PulseController("SingHitCircle", "Hit", 0.25f, 1.22f));
        if (song->singCircle)
            song->singCircle->SetController(PulseController("SingTap", "Tap", 0.2f, 0.86f));
        // Each spawned note is the note's file built onto the template's clone.
        Ref<EventSing> songRef(song);
        song->noteObjectTemplate = Template{"noteObjectTemplate", [songRef](SceneObject& root) {
                                                if (SceneFiles::Fill(kNoteFile, root))
                                                    FinishNote(root, songRef);
                                            }};
        if (song->tutorialNote) FinishNote(song->tutorialNote->gameObject(), songRef);
    });
}
