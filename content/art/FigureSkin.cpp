#include "content/art/FigureSkin.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/ModelCatalog.h"

// The order must match enum Shape, because weights are set by number: Waist is 2 in both.
const std::vector<std::string>& FigureSkin::BodyShapes() {
    static const std::vector<std::string> names{"Broad", "Bust", "Waist", "Hips"};
    return names;
}

const std::vector<std::string>& FigureSkin::FaceShapes() {
    static const std::vector<std::string> names{"Smile", "Blink", "Surprise"};
    return names;
}

bool FigureSkin::Available() {
    if (ModelCatalog::Has("FigureSkin") && ModelCatalog::Has("FigureFace")) return true;
    static bool told = false;
    // The flag is set only once the catalog counts as read, so an earlier call does not use up the
    // single warning.
    if (ModelCatalog::Read() && !told) {
        told = true;
        Log::Warning(
            "Figure: the models have no FigureSkin and FigureFace (figures.glb); the figures "
            "are drawn from shapes instead");
    }
    return false;
}

void FigureSkin::Hide(SceneObject& piece) {
    // Only the renderer goes off; the object stays active, since LateUpdate asks activeInHierarchy
    // to learn what is shown.
    if (auto* r = piece.GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

void FigureSkin::HideAll(SceneObject& root) {
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
}

void FigureSkin::Follow(SkinnedMeshRenderer& source, int sourceShape, Shape shape) {
    links_.push_back({&source, sourceShape, shape});
}

void FigureSkin::BroadWhile(SceneObject& torso) {
    broad_.push_back(&torso);
}

void FigureSkin::Wear(SkinnedMeshRenderer& garment) {
    worn_.push_back(&garment);
    Dress();  // in shape from its first frame, before this component's next late update
}

void FigureSkin::Dress() {
    SkinnedMeshRenderer* b = body.get();
    if (!b) return;
    // Must run before the loop, which uses each garment without a null test.
    std::erase_if(worn_, [](const Ref<SkinnedMeshRenderer>& g) { return !g.get(); });
    for (const Ref<SkinnedMeshRenderer>& g : worn_)
        for (int i = 0; i < b->blendShapeCount() && i < g->blendShapeCount(); ++i)
            if (g->GetBlendShapeWeight(i) != b->GetBlendShapeWeight(i))
                g->SetBlendShapeWeight(i, b->GetBlendShapeWeight(i));
}

int FigureSkin::MoodOf(const std::string& state) {
    // Tested before the good words, so "Bad Pose" gives -1. "Fall" and "Cry" must be the whole
    // name: "Fall Back" gives 0.
    if (state == "Fall" || state == "Cry" || state.find("Bad") != std::string::npos) return -1;
    for (const char* good : {"Good", "Clap", "Hold Score", "Dance", "Pose", "DragRun", "Dressup"})
        if (state.find(good) != std::string::npos) return 1;
    return 0;
}

void FigureSkin::Awake() {
    // Registered at once: the game may send a moment before this component's first frame.
    RegisterMethod("Delighted", [this] { Moment(1); });
    RegisterMethod("Startled", [this] { Moment(-1); });
}

void FigureSkin::Moment(int mood) {
    momentMood_ = mood > 0 ? 1 : mood < 0 ? -1 : 0;
    momentLeft_ = momentMood_ ? kMomentSeconds : 0;
}

void FigureSkin::LateUpdate() {
    SkinnedMeshRenderer* b = body.get();
    if (b) {
        float shapes[4] = {broad, 0, 0, 0};
        for (const Ref<SceneObject>& t : broad_)
            if (SceneObject* o = t.get(); o && o->activeInHierarchy()) shapes[Broad] = 100;
        for (const Link& l : links_) {
            SkinnedMeshRenderer* s = l.source.get();
            if (!s || !s->gameObject().activeInHierarchy()) continue;
            // The largest source wins rather than the sum: shown sources at 30 and 60 give 60.
            shapes[l.shape] = std::max(shapes[l.shape], s->GetBlendShapeWeight(l.sourceShape));
        }
        for (int i = 0; i < 4; ++i)
            if (b->GetBlendShapeWeight(i) != shapes[i]) b->SetBlendShapeWeight(i, shapes[i]);
        Dress();
    }
    SkinnedMeshRenderer* f = face.get();
    if (!f) return;
    const float dt = Time::deltaTime();
    clock_ += dt;
    int mood = 0;
    if (momentLeft_ > 0) {
        mood = momentMood_;
        momentLeft_ -= dt;
    } else {
        for (Transform* t = &transform(); t; t = t->parent())
            if (auto* a = t->gameObject().GetComponent<Animator>()) {
                mood = MoodOf(a->GetCurrentStateName());
                break;
            }
    }
    // Eased in and out over about a fifth of a second, so a change of state reads as a change
    // of face rather than a jump.
    const float k = std::min(1.f, dt * 6);
    // At 60 frames a second k is 0.1, so a smile goes 0, 10, 19; the cap at 1 keeps a long frame
    // from overshooting.
    smile_ += ((mood > 0 ? 100.f : 0.f) - smile_) * k;
    surprise_ += ((mood < 0 ? 100.f : 0.f) - surprise_) * k;
    // A blink every few seconds, a tenth of a second closed; each figure on its own beat.
    const float period = 3.1f + 0.7f * std::fmod(static_cast<float>(gameObject().name.size()), 3);
    const float phase = std::fmod(clock_, period);
    // Half a sine wave: 0 at the start, 100 at 0.08 s and 0 again at 0.16 s, so the lids never
    // jump.
    const float blink = phase < 0.16f ? 100 * std::sin(phase / 0.16f * 3.14159265f) : 0;
    f->SetBlendShapeWeight(Smile, smile_);
    f->SetBlendShapeWeight(Blink, surprise_ > 50 ? 0 : blink);
    f->SetBlendShapeWeight(Surprise, surprise_);
}
