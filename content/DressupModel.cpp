#include "content/DressupModel.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ApparelCatalogue.h"
#include "content/animation/ClipLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "runway/Dressup.h"
#include "state/Item.h"

namespace {

constexpr float kPi = 3.14159265f;
const Color kSkin{0.93f, 0.76f, 0.62f};

SceneObject* Shape(Transform& parent, const std::string& name, const std::string& mesh, Vector3 at,
                   Vector3 size, const Material& material, Vector3 euler = {}) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMesh(mesh);
    r->material = material;
    return o;
}

SceneObject* Shape(Transform& parent, const std::string& name, const std::string& mesh, Vector3 at,
                   Vector3 size, Color color) {
    return Shape(parent, name, mesh, at, size, Material(name, color));
}

SceneObject* Group(Transform& parent, const std::string& name) {
    return SceneObject::Create(name, &parent);
}

// The model stands and breathes; once dressed ("EventIdle") he strikes a hip-swaying pose.
std::function<void(Animator&, float, float)> Stance(float sway, float lean, float bob) {
    return [=](Animator& a, float t, float w) {
        Transform* hips = a.transform().Find("hips");
        if (!hips) return;
        const float phase = 2 * kPi * t;
        hips->SetLocalPosition({0, bob * w * std::sin(phase), 0});
        hips->SetLocalRotation(Quaternion::Euler(0, lean * w, sway * w * std::sin(phase)));
    };
}

std::shared_ptr<AnimatorController> DressupController() {
    auto c = AnimatorController::Create("Dressup");
    c->defaultState = "Idle";
    c->AddState("Idle", 3, true).motion = Stance(0.6f, 0, 0.006f);
    c->AddState("EventIdle", 2, true).motion = Stance(3.5f, 12, 0.01f);
    c->AddAnyStateTransition("EventIdle").WhenTrigger("EventIdle").Duration(0.3f);
    ClipLibrary::Attach(*c);
    return c;
}

// A slot's garments, one per catalogue piece, hidden until chosen.
void Garments(Transform& hips, Dressup& d, std::vector<Ref<SceneObject>> Dressup::*field,
              const char* listName, Item slot) {
    SceneObject* list = Group(hips, listName);
    const ApparelData data = ApparelCatalogue::Data(slot);
    const std::string key(SlotKey(slot));
    for (int i = 0; i < data.pieceCount(); ++i) {
        const ApparelCatalogue::Fit fit = ApparelCatalogue::FitOf(slot, i);
        const std::string name = key + std::to_string(i);
        const std::string& mesh = data.mesh[static_cast<size_t>(i)].name;
        const Material& material = data.material[static_cast<size_t>(i)];
        SceneObject* g;
        if (slot == Item::Shoes) {
            g = Group(list->transform(), name);
            Shape(g->transform(), "right", mesh, fit.at, fit.size, material, fit.euler);
            Shape(g->transform(), "left", mesh, {-fit.at.x, fit.at.y, fit.at.z}, fit.size, material,
                  fit.euler);
        } else {
            g = Shape(list->transform(), name, mesh, fit.at, fit.size, material, fit.euler);
            if (slot == Item::MakeUp) {
                // The lips in the same shade: placed in the list's space, then moved under the
                // garment where they stay, so they show and hide with it.
                SceneObject* lips = Shape(list->transform(), "lips", "Sphere", {0, 1.555f, 0.116f},
                                          {0.075f, 0.028f, 0.03f}, material);
                lips->transform().SetParent(&g->transform(), true);
            }
        }
        g->SetActive(false);
        (d.*field).push_back(g);
    }
}

}  // namespace

Dressup* BuildDressupModel(SceneObject* parent, Vector3 at) {
    SceneObject* root =
        SceneObject::Create("dressupModel", parent ? &parent->transform() : nullptr);
    root->transform().SetLocalPosition(at);
    auto* d = root->AddComponent<Dressup>();
    // The male torso is broad: the arms sit this much wider on it than on the drag torso.
    d->muscularShoulderOffset = 0.05f;

    SceneObject* animObject = Group(root->transform(), "anim");
    d->anim = animObject->AddComponent<Animator>(DressupController());
    Transform& hips = Group(animObject->transform(), "hips")->transform();

    // The bare figure: head, neck and eyes stay whatever he wears.
    Shape(hips, "head", "Sphere", {0, 1.62f, 0}, {0.24f, 0.28f, 0.26f}, kSkin);
    Shape(hips, "neck", "Capsule", {0, 1.47f, 0}, {0.1f, 0.1f, 0.1f}, kSkin);
    for (float x : {0.045f, -0.045f})
        Shape(hips, x > 0 ? "rightEye" : "leftEye", "Sphere", {x, 1.635f, 0.112f},
              {0.03f, 0.03f, 0.02f}, Color{0.12f, 0.1f, 0.1f});

    // The shoulders carry the arms; with no source a fitting holds its rest position, which the
    // model moves out while the broad male torso is shown.
    auto shoulder = [&](const char* name, float x) {
        SceneObject* o = Group(hips, name);
        auto* c = o->AddComponent<PositionConstraint>();
        c->weight = 0;
        c->translationAtRest = {x, 1.42f, 0};
        o->transform().SetLocalPosition(c->translationAtRest);
        Shape(o->transform(), "arm", "Capsule", {x > 0 ? 0.02f : -0.02f, -0.3f, 0},
              {0.1f, 0.64f, 0.1f}, Material("arm", kSkin), {0, 0, x > 0 ? 6.f : -6.f});
        return c;
    };
    d->rightShoulder = shoulder("rightShoulder", 0.22f);
    d->leftShoulder = shoulder("leftShoulder", -0.22f);

    // The male body he starts in: brows and stubble, a broad chest in a white vest, jeans.
    SceneObject* male = Group(hips, "maleBody");
    SceneObject* face = Group(male->transform(), "face");
    const Color brown{0.3f, 0.2f, 0.12f};
    Shape(face->transform(), "brows", "Box", {0, 1.68f, 0.112f}, {0.14f, 0.022f, 0.025f}, brown);
    Shape(face->transform(), "stubble", "Box", {0, 1.53f, 0.1f}, {0.12f, 0.05f, 0.03f},
          Color{0.55f, 0.42f, 0.34f});
    Shape(face->transform(), "hair", "Box", {0, 1.745f, -0.02f}, {0.26f, 0.06f, 0.26f}, brown);
    SceneObject* maleTorso = Shape(male->transform(), "torso", "MuscleTorso", {0, 1.22f, 0},
                                   {0.4f, 0.5f, 0.28f}, Color{0.94f, 0.94f, 0.96f});
    SceneObject* maleLegs = Shape(male->transform(), "legs", "MuscleLegs", {0, 0.5f, 0},
                                  {0.32f, 0.9f, 0.22f}, Color{0.22f, 0.3f, 0.5f});
    d->maleBody = {face, maleTorso, maleLegs};

    // The drag body: a slimmer waist and bare legs the garments go over; no face of its own
    // (the make-up is the face).
    SceneObject* drag = Group(hips, "dragBody");
    SceneObject* dragTorso =
        Shape(drag->transform(), "torso", "Torso", {0, 1.22f, 0}, {0.38f, 0.5f, 0.24f}, kSkin);
    SceneObject* dragLegs =
        Shape(drag->transform(), "legs", "Legs", {0, 0.5f, 0}, {0.3f, 0.9f, 0.2f}, kSkin);
    dragTorso->SetActive(false);
    dragLegs->SetActive(false);
    d->dragBody = {nullptr, dragTorso, dragLegs};

    Garments(hips, *d, &Dressup::hairList, "hairList", Item::Wig);
    Garments(hips, *d, &Dressup::makeupList, "makeupList", Item::MakeUp);
    Garments(hips, *d, &Dressup::topList, "topList", Item::Top);
    Garments(hips, *d, &Dressup::skirtList, "skirtList", Item::Skirt);
    Garments(hips, *d, &Dressup::heelList, "heelList", Item::Shoes);

    // A pair of earrings for every make-up piece.
    SceneObject* jewels = Group(hips, "jewelryList");
    const auto& jewellery = ApparelCatalogue::Jewellery();
    for (size_t i = 0; i < jewellery.size(); ++i) {
        const ApparelCatalogue::Jewel& j = jewellery[i];
        SceneObject* pair = Group(jewels->transform(), "jewelry" + std::to_string(i));
        for (float x : {0.125f, -0.125f})
            Shape(pair->transform(), x > 0 ? "right" : "left", j.mesh,
                  {x, 1.6f - j.size.y / 2, 0.01f}, j.size, Material("jewelry", j.color));
        pair->SetActive(false);
        d->jewelryList.push_back(pair);
    }

    // A round podium to stand on.
    Shape(root->transform(), "podium", "Cylinder", {0, -0.04f, 0}, {1.1f, 0.08f, 1.1f},
          Color{0.98f, 0.55f, 0.75f});
    return d;
}
