#include "content/runway/Dressup.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/art/ClipLibrary.h"
#include "content/art/Figure.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/runway/Dressup.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/MeshRenderer.h"

namespace {

constexpr float kPi = 3.14159265f;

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
        // About the hips' place in the figure's stand.
        auto* rig = a.gameObject().GetComponent<HumanoidRig>();
        const Vector3 rest = rig ? rig->RestPosition(HumanBone::Hips) : Vector3{};
        hips->SetLocalPosition(rest + Vector3{0, bob * w * std::sin(phase), 0});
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

// Where each slot's pieces hang.
struct SlotBone {
    HumanBone bone;
};
SlotBone SlotBoneOf(Item slot) {
    switch (slot) {
        case Item::Wig:
        case Item::MakeUp:
            return {HumanBone::Head};
        case Item::Top:
            return {HumanBone::Chest};
        case Item::Skirt:
            return {HumanBone::Hips};
        case Item::Shoes:
            return {HumanBone::RightFoot};
    }
    return {HumanBone::Hips};
}

// A slot's garments, one per catalogue piece, on their bone, hidden until chosen. A pair of
// shoes is the right one, with the left one mirrored on the left foot and shown with it.
void Garments(Figure& fig, Dressup& d, std::vector<Ref<SceneObject>> Dressup::*field,
              const char* listName, Item slot) {
    const ApparelData data = ApparelCatalogue::Data(slot);
    const std::string key(SlotKey(slot));
    const SlotBone on = SlotBoneOf(slot);
    // The list on the bone, at its origin, so the pieces keep the bone's space.
    SceneObject& bone = *Group(fig.Bone(on.bone).transform(), listName);
    for (int i = 0; i < data.pieceCount(); ++i) {
        const ApparelCatalogue::Fit fit = ApparelCatalogue::FitOf(slot, i);
        const std::string name = key + std::to_string(i);
        const std::string& mesh = data.mesh[static_cast<size_t>(i)].name;
        const Material& material = data.material[static_cast<size_t>(i)];
        SceneObject* g = Shape(bone.transform(), name, mesh, OnBone(fig, on.bone, fit.at), fit.size,
                               material, fit.euler);
        if (slot == Item::Shoes) {
            const Vector3 at = g->transform().localPosition();
            SceneObject* left =
                Shape(fig.Bone(HumanBone::LeftFoot).transform(), name, mesh, {-at.x, at.y, at.z},
                      fit.size, material, {fit.euler.x, -fit.euler.y, -fit.euler.z});
            fig.shape->AddFollower(*g, *left);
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
    Figure fig = BuildFigure(*animObject, GuyBuild());

    // The shoulder fittings the model moves out while the broad male torso is shown; the arms
    // hang from the rig's own shoulders.
    auto shoulder = [&](const char* name, float x) {
        SceneObject* o = Group(animObject->transform(), name);
        auto* c = o->AddComponent<PositionConstraint>();
        c->weight = 0;
        c->translationAtRest = {x, 1.42f, 0};
        o->transform().SetLocalPosition(c->translationAtRest);
        return c;
    };
    d->rightShoulder = shoulder("rightShoulder", 0.22f);
    d->leftShoulder = shoulder("leftShoulder", -0.22f);

    // The male body he starts in: brows and stubble under his own hair (gone under a wig), a broad
    // chest in a white vest, jeans.
    const Color brown{0.3f, 0.2f, 0.12f};
    SceneObject* face = AddMaleFace(fig, "face", brown);
    // His own hair tied up in a bun, so he is not taken for the runway's player.
    d->maleHair = AddHair(fig, "hair", brown, HairCut::Bun);
    SceneObject* maleTorso =
        &AddTorso(fig, "maleTorso", true, {}, Color{0.94f, 0.94f, 0.96f})->gameObject();
    SceneObject* maleLegs =
        &AddLegs(fig, "maleLegs", true, {}, Color{0.22f, 0.3f, 0.5f})->gameObject();
    d->maleBody = {face, maleTorso, maleLegs};

    // The drag body: a slimmer waist and bare legs the garments go over; no face of its own
    // (the make-up is the face).
    SceneObject* dragTorso = &AddTorso(fig, "dragTorso", false, {})->gameObject();
    SceneObject* dragLegs = &AddLegs(fig, "dragLegs", false, {})->gameObject();
    dragTorso->SetActive(false);
    dragLegs->SetActive(false);
    d->dragBody = {nullptr, dragTorso, dragLegs};

    Garments(fig, *d, &Dressup::hairList, "hairList", Item::Wig);
    Garments(fig, *d, &Dressup::makeupList, "makeupList", Item::MakeUp);
    Garments(fig, *d, &Dressup::topList, "topList", Item::Top);
    Garments(fig, *d, &Dressup::skirtList, "skirtList", Item::Skirt);
    Garments(fig, *d, &Dressup::heelList, "heelList", Item::Shoes);

    // A pair of earrings for every make-up piece, at the ears.
    SceneObject& head = fig.Bone(HumanBone::Head);
    SceneObject* jewels = Group(head.transform(), "jewelryList");
    const auto& jewellery = ApparelCatalogue::Jewellery();
    for (size_t i = 0; i < jewellery.size(); ++i) {
        const ApparelCatalogue::Jewel& j = jewellery[i];
        SceneObject* pair = Group(jewels->transform(), "jewelry" + std::to_string(i));
        for (float x : {0.12f, -0.12f})
            Shape(pair->transform(), x > 0 ? "right" : "left", j.mesh,
                  {x, 0.08f - j.size.y / 2, 0.005f}, j.size, Material("jewelry", j.color));
        pair->SetActive(false);
        d->jewelryList.push_back(pair);
    }

    // A round podium to stand on.
    Shape(root->transform(), "podium", "Cylinder", {0, -0.04f, 0}, {1.1f, 0.08f, 1.1f},
          Color{0.98f, 0.55f, 0.75f});
    return d;
}
