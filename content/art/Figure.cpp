/*
 * Builds a humanoid figure from scene objects: BuildFigure makes the bone tree, hangs simple skin
 * pieces on it and, when the skinned models are available, hides those pieces behind skinned
 * meshes. It has to run first, because the functions that dress the figure rely on the bones,
 * shape and skin it fills in. A part usually comes back as one owner object; its pieces on other
 * bones are registered with the shape as followers, so they show and hide with it. Body parts also
 * tie blend shape weights to the size of their pieces and, where there is a skin, to the skinned
 * body. Sizes come from the FigureBuild, mostly as fractions of its height, shoulders, hips or
 * limbs.
 */
#include "content/art/Figure.h"

#include <algorithm>
#include <array>

#include "content/art/Garments.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ModelCatalog.h"

namespace {

// One row of the skeleton table. The role picks both the bone's slot in the rig and its offset,
// and the parent is looked up in the rig while the tree is being built.
struct BoneSpec {
    HumanBone role;
    HumanBone parent;  // Count: the animated object itself
    const char* name;
};
// Parents come before their children.
constexpr BoneSpec kBones[kHumanBoneCount] = {
    {HumanBone::Hips, HumanBone::Count, "hips"},
    {HumanBone::Spine, HumanBone::Hips, "spine"},
    {HumanBone::Chest, HumanBone::Spine, "chest"},
    {HumanBone::Neck, HumanBone::Chest, "neck"},
    {HumanBone::Head, HumanBone::Neck, "head"},
    {HumanBone::LeftUpperArm, HumanBone::Chest, "leftUpperArm"},
    {HumanBone::LeftLowerArm, HumanBone::LeftUpperArm, "leftLowerArm"},
    {HumanBone::LeftHand, HumanBone::LeftLowerArm, "leftHand"},
    {HumanBone::RightUpperArm, HumanBone::Chest, "rightUpperArm"},
    {HumanBone::RightLowerArm, HumanBone::RightUpperArm, "rightLowerArm"},
    {HumanBone::RightHand, HumanBone::RightLowerArm, "rightHand"},
    {HumanBone::LeftUpperLeg, HumanBone::Hips, "leftUpperLeg"},
    {HumanBone::LeftLowerLeg, HumanBone::LeftUpperLeg, "leftLowerLeg"},
    {HumanBone::LeftFoot, HumanBone::LeftLowerLeg, "leftFoot"},
    {HumanBone::RightUpperLeg, HumanBone::Hips, "rightUpperLeg"},
    {HumanBone::RightLowerLeg, HumanBone::RightUpperLeg, "rightLowerLeg"},
    {HumanBone::RightFoot, HumanBone::RightLowerLeg, "rightFoot"},
};

// Where each bone sits in its parent, for a build (left is -x).
Vector3 BoneOffset(HumanBone role, const FigureBuild& b) {
    // Vertical distances scale with height, while the sideways ones scale with shoulders or hips
    // only, so a taller build does not become wider by itself.
    const float h = b.height;
    switch (role) {
        case HumanBone::Hips:
            return {0, 0.95f * h, 0};
        case HumanBone::Spine:
            return {0, 0.12f * h, 0};
        case HumanBone::Chest:
            return {0, 0.2f * h, 0};
        case HumanBone::Neck:
            return {0, 0.2f * h, 0};
        case HumanBone::Head:
            return {0, 0.1f * h, 0};
        case HumanBone::LeftUpperArm:
            // With the musclehead's shoulders of 1.3 the arm starts 0.21 * 1.3 = 0.273 from the
            // middle. The right arm must keep the same number with the other sign, since the
            // mirrored garments count on symmetric bones.
            return {-0.21f * b.shoulders, 0.16f * h, 0};
        case HumanBone::RightUpperArm:
            return {0.21f * b.shoulders, 0.16f * h, 0};
        case HumanBone::LeftLowerArm:
        case HumanBone::RightLowerArm:
            return {0, -0.29f * h, 0};
        case HumanBone::LeftHand:
        case HumanBone::RightHand:
            return {0, -0.26f * h, 0};
        case HumanBone::LeftUpperLeg:
            return {-0.1f * b.hips, -0.05f * h, 0};
        case HumanBone::RightUpperLeg:
            return {0.1f * b.hips, -0.05f * h, 0};
        case HumanBone::LeftLowerLeg:
        case HumanBone::RightLowerLeg:
            return {0, -0.43f * h, 0};
        // At height 1 the foot bone ends up 0.95 - 0.05 - 0.43 - 0.41 = 0.06 above the animated
        // object's origin. Changing one leg length therefore moves the feet up or down unless the
        // hips' height changes by as much.
        case HumanBone::LeftFoot:
        case HumanBone::RightFoot:
            return {0, -0.41f * h, 0};
        // Count marks "no bone" and has no offset; it falls through to the zero vector below.
        case HumanBone::Count:
            break;
    }
    return {};
}

// A skinned mesh of figures.glb on the figure, posed by its rig.
SkinnedMeshRenderer* SkinnedModel(Figure& f, SceneObject& parent, const std::string& name,
                                  const std::string& mesh, const std::vector<std::string>& shapes,
                                  Color color) {
    // The object stays at its parent's origin with no scale of its own. The parent decides when it
    // is shown: hung on a garment, it disappears when that garment is deactivated.
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    auto* r = o->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(Mesh{mesh, shapes});
    r->material = Material(name, color);
    r->rootBone = &f.Bone(HumanBone::Hips).transform();
    return r;
}

// Scales the colour but keeps alpha, so a shaded detail on see-through skin stays as see-through
// as the rest. Nothing is clamped; the factors used here are all below 1.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A detail of a piece, given in the piece's bone space: children scale with their parent, so
// position and size are divided by the piece's own (unrotated) scale.
SceneObject* Detail(SceneObject& piece, const std::string& name, const std::string& mesh,
                    Vector3 at, Vector3 size, Color color, Vector3 euler = {}) {
    // The microphone's grille as an example: the body sits at y -0.07 with a height of 0.18, so a
    // grille wanted at y 0.04 gets the local y (0.04 + 0.07) / 0.18 = 0.61, and its width of 0.065
    // becomes 0.065 / 0.035 = 1.86. No axis of the piece's scale may be zero, and the piece must
    // have its final position and scale before details are added.
    const Vector3 s = piece.transform().localScale();
    const Vector3 p = piece.transform().localPosition();
    return FigurePiece(piece, name, mesh,
                       {(at.x - p.x) / s.x, (at.y - p.y) / s.y, (at.z - p.z) / s.z},
                       {size.x / s.x, size.y / s.y, size.z / s.z}, color, euler);
}

// A copy of a piece and its details with x mirrored, hung on parent.
SceneObject* MirrorCopy(SceneObject& parent, SceneObject& original) {
    Transform& t = original.transform();
    const Vector3 at = t.localPosition();
    // Reflecting in x keeps a turn about X and reverses turns about Y and Z, hence the two changed
    // signs below: a brow tilted by 6 degrees about Z would be tilted by -6 in the copy.
    const Quaternion q = t.localRotation();
    auto* r = original.GetComponent<MeshRenderer>();
    SceneObject* twin = SceneObject::Create(original.name, &parent.transform());
    twin->transform().SetLocalPosition({-at.x, at.y, at.z});
    twin->transform().SetLocalRotation({q.x, -q.y, -q.z, q.w});
    // The scale is copied without a negative x, so the mesh itself is not flipped. Only placement
    // and rotation are mirrored, which suits meshes that look the same on both sides.
    twin->transform().SetLocalScale(t.localScale());
    // An object without a renderer is copied as a plain group, so its children still get a parent
    // with the right transform.
    if (r) {
        auto* tr = twin->AddComponent<MeshRenderer>();
        tr->SetSharedMesh(r->sharedMesh().name);
        tr->material = r->material;
    }
    // The children are mirrored within the twin's own space by the same rule. Only those present
    // now are copied, so details have to be added before the mirroring.
    for (Transform* c : t.children()) MirrorCopy(*twin, c->gameObject());
    return twin;
}

// The same piece on the other side's bone, shown with the original.
SceneObject* Mirror(Figure& f, SceneObject& original, HumanBone bone) {
    SceneObject* twin = MirrorCopy(f.Bone(bone), original);
    f.shape->AddFollower(original, *twin);
    // The follower link passes on later changes; the twin's state at the start is set here, so
    // that mirroring a hidden piece does not leave its copy showing.
    twin->SetActive(original.activeSelf());
    return twin;
}

// A piece that belongs to owner but hangs on another bone.
SceneObject* Follows(Figure& f, SceneObject& owner, HumanBone bone, const std::string& name,
                     const std::string& mesh, Vector3 at, Vector3 size, Color color) {
    // The piece is not a child of its owner in the scene tree, so it would not inherit the owner's
    // active state; the follower link stands in for that.
    SceneObject* o = FigurePiece(f.Bone(bone), name, mesh, at, size, color);
    f.shape->AddFollower(owner, *o);
    return o;
}

// A body part the garments are measured on: a skinned mesh piece with the measuring shapes.
SkinnedMeshRenderer* SkinnedPiece(SceneObject& bone, const std::string& name,
                                  const std::string& mesh, Vector3 at, Vector3 size, Color color,
                                  const std::vector<std::string>& shapes, Transform& root) {
    SceneObject* o = SceneObject::Create(name, &bone.transform());
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(Mesh{mesh, shapes});
    r->material = Material(name, color);
    // The piece hangs on one bone but names another as its root: the callers all pass the hips,
    // also for a torso that hangs on the chest.
    r->rootBone = &root;
    return r;
}

// The parts of a torso that blend shapes resize or that the skinned body replaces. The chest is
// the torso object itself; the other three are followers of it.
struct TorsoPieces {
    SceneObject* chest;
    SceneObject* waist;
    SceneObject* bustLeft;
    SceneObject* bustRight;
};
// Adds the pieces a torso mesh lacks, a waist on the spine and a bust on the chest, so that each
// can be scaled on its own. The colour is the torso's, which may be that of clothing instead of
// skin.
TorsoPieces TorsoSegments(Figure& f, SceneObject& torso, bool muscular, Color color) {
    FigureBuild b = f.build;
    b.skin = color;
    const float h = b.height;
    TorsoPieces p{&torso, nullptr, nullptr, nullptr};
    p.waist = Follows(
        f, torso, HumanBone::Spine, "waist", "Capsule", {0, 0.1f * h, 0},
        {0.3f * b.hips * (muscular ? 1.15f : 1), 0.3f * h, 0.2f * (muscular ? 1.2f : 1)}, b.skin);
    // A bust that is flat at weight 0 and full at 100.
    for (float side : {-1.f, 1.f}) {
        // The starting size is tiny on purpose. The morph in AddTorso brings it to 0.03 * 4.3 =
        // 0.129 wide, 0.03 * 4 = 0.12 high and 0.02 * 6 = 0.12 deep at full weight, so the factors
        // there and the sizes here have to be changed together.
        SceneObject* bust =
            Follows(f, torso, HumanBone::Chest, side < 0 ? "bustLeft" : "bustRight", "Sphere",
                    {0.075f * side * b.shoulders, 0.1f * h, 0.085f}, {0.03f, 0.03f, 0.02f}, b.skin);
        (side < 0 ? p.bustLeft : p.bustRight) = bust;
    }
    return p;
}

}  // namespace

// The plain build is whatever FigureBuild's own defaults are, so changing those defaults also
// changes this figure, and the other builds wherever they leave a field unset.
FigureBuild GuyBuild() {
    return {};
}

FigureBuild MuscleheadBuild() {
    FigureBuild b;
    b.shoulders = 1.3f;
    b.hips = 1.1f;
    // Limb thickness also sets how broad the skinned body is: (1.35 - 1) / 0.35 gives the full 100
    // here, limbs of 1.1 would give about 29, and the rival's 0.85 comes out negative and is
    // clamped to 0.
    b.limbs = 1.35f;
    b.height = 1.03f;
    b.skin = {0.86f, 0.64f, 0.48f};
    return b;
}

FigureBuild RivalBuild() {
    FigureBuild b;
    b.shoulders = 0.92f;
    b.hips = 1.08f;
    b.limbs = 0.85f;
    b.height = 1;
    b.skin = {0.85f, 0.65f, 0.5f};
    b.eyes = {0.15f, 0.3f, 0.45f};
    return b;
}

// Makes one rigid piece. Position, turn and size are in the parent's space, so a parent that is
// itself scaled would distort them; Detail converts the numbers for that case.
SceneObject* FigurePiece(SceneObject& parent, const std::string& name, const std::string& mesh,
                         Vector3 at, Vector3 size, Color color, Vector3 euler) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    o->transform().SetLocalPosition(at);
    if (!(euler == Vector3{}))
        o->transform().SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMesh(mesh);
    r->material = Material(name, color);
    return o;
}

Figure BuildFigure(SceneObject& animated, const FigureBuild& build) {
    Figure f;
    f.build = build;
    // The rig and the shape go on the animated object itself, above the bones, and are filled in
    // afterwards.
    f.rig = animated.AddComponent<HumanoidRig>();
    f.shape = animated.AddComponent<FigureShape>();
    // The parent is read back from the rig's slots, so this works only while the table lists
    // parents first; a child listed earlier would find an empty slot, which is then dereferenced.
    for (const BoneSpec& s : kBones) {
        SceneObject* parent = s.parent == HumanBone::Count
                                  ? &animated
                                  : f.rig->bones[static_cast<size_t>(s.parent)].get();
        SceneObject* bone = SceneObject::Create(s.name, &parent->transform());
        // Bones get a position but no turn. That is why a standing bone's place can be found by
        // simply adding up offsets, as StandingBoneOrigin and OnBone do.
        bone->transform().SetLocalPosition(BoneOffset(s.role, build));
        f.rig->bones[static_cast<size_t>(s.role)] = bone;
    }
    // The rig woke (recording an empty rest) before it had bones: record the stand now.
    f.rig->RecordRest();

    const float h = build.height, l = build.limbs;
    const Color skin = build.skin;
    // The neck takes only 40 percent of the limb thickness: at 1.35 it is 0.6 + 0.54 = 1.14 times
    // as wide, not 1.35. The hands below use the same damping with 30 percent.
    FigurePiece(f.Bone(HumanBone::Neck), "neckSkin", "Capsule", {0, 0.06f * h, 0},
                {0.1f * (0.6f + 0.4f * l), 0.17f * h, 0.1f * (0.6f + 0.4f * l)}, skin);
    SceneObject& head = f.Bone(HumanBone::Head);
    SceneObject* face =
        FigurePiece(head, "face", "Sphere", {0, 0.11f * h, 0}, {0.22f, 0.27f * h, 0.24f}, skin);
    (void)face;
    for (float side : {-1.f, 1.f}) {
        const char* eye = side < 0 ? "eyeLeft" : "eyeRight";
        // The white takes the skin's alpha so that it fades with a see-through figure. The iris
        // sits 0.009 further forward and is not swallowed by the white.
        FigurePiece(head, eye, "Sphere", {0.048f * side, 0.13f * h, 0.108f}, {0.04f, 0.035f, 0.02f},
                    {0.97f, 0.97f, 0.97f, skin.a});
        FigurePiece(head, std::string(eye) + "Iris", "Sphere", {0.048f * side, 0.13f * h, 0.117f},
                    {0.022f, 0.026f, 0.01f}, build.eyes);
        FigurePiece(head, side < 0 ? "earLeft" : "earRight", "Sphere", {0.11f * side, 0.11f * h, 0},
                    {0.03f, 0.065f, 0.045f}, Shade(skin, 0.95f));
    }
    FigurePiece(head, "nose", "Sphere", {0, 0.095f * h, 0.12f}, {0.035f, 0.055f, 0.035f},
                Shade(skin, 0.93f));
    FigurePiece(head, "mouth", "Sphere", {0, 0.045f * h, 0.107f}, {0.06f, 0.014f, 0.015f},
                Shade(skin, 0.7f));

    struct Limb {
        HumanBone upper, lower, end;
    };
    for (Limb a :
         {Limb{HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
          Limb{HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand}}) {
        // Centred halfway down the bone, whose length is 0.29, with a size of 0.34 so that it
        // reaches past both ends and covers the joint when the elbow bends.
        FigurePiece(f.Bone(a.upper), "upperArmSkin", "Capsule", {0, -0.145f * h, 0},
                    {0.1f * l, 0.34f * h, 0.1f * l}, skin);
        FigurePiece(f.Bone(a.lower), "lowerArmSkin", "Capsule", {0, -0.13f * h, 0},
                    {0.085f * l, 0.3f * h, 0.085f * l}, skin);
        FigurePiece(f.Bone(a.end), "handSkin", "Sphere", {0, -0.06f * h, 0},
                    {0.065f * (0.7f + 0.3f * l), 0.13f, 0.045f}, skin);
    }
    // The feet are made with the figure, not with the legs. AddLegs and AddRivalBody later find
    // them by the name "footSkin" to attach morphs, so the name must stay the same in all three
    // places.
    for (HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot})
        FigurePiece(f.Bone(foot), "footSkin", "Sphere", {0, -0.02f * h, 0.05f},
                    {0.09f, 0.06f, 0.22f}, skin);
    // This has to follow the rigid pieces, since it hides what hangs under the hips at this point.
    // The skinned meshes are then placed on the animated object, outside that tree. Without the
    // models the skin stays unset, and the other functions test for that.
    if (FigureSkin::Available()) {
        f.skin = animated.AddComponent<FigureSkin>();
        // Thick limbs are the muscled build's (the musclehead's 1.35 is all of it).
        f.skin->broad = std::clamp((build.limbs - 1) / 0.35f, 0.f, 1.f) * 100;
        f.skin->HideAll(f.Bone(HumanBone::Hips));
        f.skin->body =
            SkinnedModel(f, animated, "skinnedBody", "FigureSkin", FigureSkin::BodyShapes(), skin);
        // The face gets white in place of the skin colour and shares only the skin's alpha, while
        // the body above is coloured as skin.
        f.skin->face = SkinnedModel(f, animated, "skinnedFace", "FigureFace",
                                    FigureSkin::FaceShapes(), {1, 1, 1, skin.a});
    }
    return f;
}

// Using the build's own skin colour is what marks the torso as bare: the other overload compares
// the two colours and hides such a torso behind the skinned body.
SkinnedMeshRenderer* AddTorso(Figure& f, const std::string& name, bool muscular,
                              const std::vector<std::string>& shapes) {
    return AddTorso(f, name, muscular, shapes, f.build.skin);
}

// The order of the names in shapes matters, because weights are addressed by index: 0 chest, 1
// bust and 5 waist. A torso that is not muscular needs either no shapes or at least six.
SkinnedMeshRenderer* AddTorso(Figure& f, const std::string& name, bool muscular,
                              const std::vector<std::string>& shapes, Color color) {
    FigureBuild b = f.build;
    b.skin = color;
    const float h = b.height;
    // The muscular mesh is larger in itself, before the build adds to it: with shoulders of 1.3 it
    // is 0.5 * 1.3 = 0.65 wide, where the plain torso would be 0.546.
    SkinnedMeshRenderer* r = SkinnedPiece(f.Bone(HumanBone::Chest), name,
                                          muscular ? "MuscleTorso" : "Torso", {0, 0.08f * h, 0},
                                          muscular ? Vector3{0.5f * b.shoulders, 0.38f * h, 0.3f}
                                                   : Vector3{0.42f * b.shoulders, 0.36f * h, 0.24f},
                                          b.skin, shapes, f.Bone(HumanBone::Hips).transform());
    SceneObject* o = &r->gameObject();
    const TorsoPieces p = TorsoSegments(f, *o, muscular, color);
    if (FigureSkin* skin = f.skin) {
        // Bare skin is the skinned body's; a torso in a colour of its own is clothing, kept.
        if (color == f.build.skin) {
            // The chest entry is the torso object, so this covers the whole set. The pieces are
            // hidden, not removed, and their morphs are still attached below.
            for (SceneObject* piece : {p.chest, p.waist, p.bustLeft, p.bustRight})
                skin->Hide(*piece);
        }
        if (muscular) skin->BroadWhile(*o);
        // The same indices drive the rigid pieces further down. Both sets must be changed
        // together, or the skinned body and the pieces that garments are measured on would drift
        // apart.
        if (!muscular && !shapes.empty()) {
            skin->Follow(*r, 1, FigureSkin::Bust);
            skin->Follow(*r, 5, FigureSkin::Waist);
        }
    }
    // Done with or without a skinned body, as these pieces are what shows when the models are
    // absent.
    if (!muscular && !shapes.empty()) {
        f.shape->AddMorph(*r, 0, *p.chest, {1.12f, 1, 1.12f});  // Chest: fuller
        f.shape->AddMorph(*r, 1, *p.bustLeft, {4.3f, 4, 6});    // Bust
        f.shape->AddMorph(*r, 1, *p.bustRight, {4.3f, 4, 6});
        f.shape->AddMorph(*r, 5, *p.waist, {0.72f, 1, 0.8f});  // Waist: pinched
    }
    return r;
}

SkinnedMeshRenderer* AddLegs(Figure& f, const std::string& name, bool muscular,
                             const std::vector<std::string>& shapes) {
    return AddLegs(f, name, muscular, shapes, f.build.skin);
}

// Makes the pelvis as the owner and hangs thighs and shins on the leg bones as its followers.
// Shape indices depend on the kind: muscular legs use 0 and 1, the others 2 to 4, 6 and 7, so a
// list for the latter needs at least eight names.
SkinnedMeshRenderer* AddLegs(Figure& f, const std::string& name, bool muscular,
                             const std::vector<std::string>& shapes, Color color) {
    FigureBuild b = f.build;
    b.skin = color;
    // Muscular legs thicken the build's limbs once more: 1.35 * 1.2 = 1.62, which makes the thigh
    // 0.145 * 1.62 = 0.235 wide.
    const float h = b.height, l = b.limbs * (muscular ? 1.2f : 1);
    SkinnedMeshRenderer* r =
        SkinnedPiece(f.Bone(HumanBone::Hips), name, "Sphere", {0, -0.02f * h, 0},
                     {0.32f * b.hips * (muscular ? 1.1f : 1), 0.2f * h, 0.21f}, b.skin, shapes,
                     f.Bone(HumanBone::Hips).transform());
    SceneObject* o = &r->gameObject();
    // Legs in a colour other than the skin's are clothing and stay visible over the skinned body,
    // as with the torso.
    const bool bare = f.skin && color == f.build.skin;
    if (bare) f.skin->Hide(*o);
    if (f.skin && !muscular && !shapes.empty()) f.skin->Follow(*r, 7, FigureSkin::Hips);
    for (auto [upper, lower, foot] :
         {std::array{HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
          std::array{HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot}}) {
        SceneObject* thigh = Follows(f, *o, upper, "thigh", "Capsule", {0, -0.21f * h, 0},
                                     {0.145f * l, 0.5f * h, 0.145f * l}, b.skin);
        SceneObject* shin = Follows(f, *o, lower, "shin", "Capsule", {0, -0.2f * h, 0},
                                    {0.115f * l, 0.46f * h, 0.115f * l}, b.skin);
        if (bare) {
            f.skin->Hide(*thigh);
            f.skin->Hide(*shin);
        }
        // The result of the lookup is used directly, so the figure must have come from
        // BuildFigure, which puts this piece on both feet.
        SceneObject* feet = &f.Bone(foot).transform().Find("footSkin")->gameObject();
        // Without shapes there are no weights to react to. Only the morphs are skipped; the thigh
        // and shin above have already been made.
        if (shapes.empty()) {
            continue;
        } else if (muscular) {
            f.shape->AddMorph(*r, 1, *thigh, {0.85f, 1, 0.85f});
            f.shape->AddMorph(*r, 0, *feet, {0.85f, 1, 0.9f});
        } else {
            f.shape->AddMorph(*r, 6, *feet, {0.85f, 1, 0.85f});   // Feet: narrow, to fit heels
            f.shape->AddMorph(*r, 4, *feet, {1, 1.2f, 0.95f});    // Heels: an arched instep
            f.shape->AddMorph(*r, 7, *thigh, {1.1f, 1, 1});       // Hips carry to the thighs
            f.shape->AddMorph(*r, 3, *thigh, {1.18f, 1, 1.18f});  // Thighs
            f.shape->AddMorph(*r, 2, *shin, {0.85f, 1, 0.85f});   // Knees: slim calves
        }
    }
    // Outside the loop because both legs share one pelvis; inside it the morph would be added
    // twice.
    if (!muscular && !shapes.empty())
        f.shape->AddMorph(*r, 7, *o, {1.15f, 1, 1.08f});  // Hips: wider pelvis
    return r;
}

// A whole body in one call: torso, pelvis and both legs follow a single mesh, so one set of
// weights reshapes them all. Its six shapes have their own numbering, in which the bust is 0 here
// but 1 in AddTorso, so indices cannot be carried over between the two.
SkinnedMeshRenderer* AddRivalBody(Figure& f) {
    const FigureBuild& b = f.build;
    const float h = b.height, l = b.limbs;
    SkinnedMeshRenderer* r =
        SkinnedPiece(f.Bone(HumanBone::Chest), "body", "RivalBody", {0, 0.08f * h, 0},
                     {0.42f * b.shoulders, 0.36f * h, 0.24f}, b.skin,
                     {"B0", "B1", "B2", "B3", "B4", "B5"}, f.Bone(HumanBone::Hips).transform());
    SceneObject& body = r->gameObject();
    const TorsoPieces p = TorsoSegments(f, body, false, b.skin);
    // The pelvis is a separate piece on the hips bone, so it stays with the hips when the spine
    // bends, though it is shown and hidden with the body on the chest.
    SceneObject* pelvis = Follows(f, body, HumanBone::Hips, "pelvis", "Sphere", {0, -0.02f * h, 0},
                                  {0.33f * b.hips, 0.2f * h, 0.21f}, b.skin);
    // There is no colour test here, since this body is built in the skin's colour and is replaced
    // as a whole.
    if (FigureSkin* skin = f.skin) {
        for (SceneObject* piece : {&body, p.waist, p.bustLeft, p.bustRight, pelvis})
            skin->Hide(*piece);
        skin->Follow(*r, 0, FigureSkin::Bust);
        skin->Follow(*r, 5, FigureSkin::Waist);
        skin->Follow(*r, 3, FigureSkin::Hips);
    }
    f.shape->AddMorph(*r, 0, *p.bustLeft, {4.5f, 4.2f, 6.5f});
    f.shape->AddMorph(*r, 0, *p.bustRight, {4.5f, 4.2f, 6.5f});
    // Shape 1 acts on the chest mesh itself, narrowing it to 0.9 of its width at full weight.
    f.shape->AddMorph(*r, 1, body, {0.9f, 1, 0.95f});
    f.shape->AddMorph(*r, 5, *p.waist, {0.72f, 1, 0.8f});
    for (auto [upper, lower, foot] :
         {std::array{HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
          std::array{HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot}}) {
        SceneObject* thigh = Follows(f, body, upper, "thigh", "Capsule", {0, -0.21f * h, 0},
                                     {0.145f * l, 0.5f * h, 0.145f * l}, b.skin);
        SceneObject* shin = Follows(f, body, lower, "shin", "Capsule", {0, -0.2f * h, 0},
                                    {0.115f * l, 0.46f * h, 0.115f * l}, b.skin);
        if (f.skin) {
            f.skin->Hide(*thigh);
            f.skin->Hide(*shin);
        }
        f.shape->AddMorph(*r, 2, *shin, {0.85f, 1, 0.85f});
        f.shape->AddMorph(*r, 3, *thigh, {1.2f, 1, 1.2f});
        // One shape both narrows the foot and raises its instep, which AddLegs splits between two.
        f.shape->AddMorph(*r, 4, f.Bone(foot).transform().Find("footSkin")->gameObject(),
                          {0.85f, 1.2f, 0.9f});
    }
    return r;
}

// ---------------------------------------------------------------- garments

namespace {

// One garment mesh on its bone, fitted to the figure's build.
SceneObject* Garment(Figure& f, const std::string& name, const char* mesh, Color color) {
    // The table entry decides the bone and, with the build, the place and size. It is used without
    // a test, so the mesh name must be one the garment table knows.
    const GarmentMesh* g = FindGarmentMesh(mesh);
    return FigurePiece(f.Bone(g->bone), name, mesh, GarmentAt(*g, f.build),
                       GarmentSize(*g, f.build), color);
}

// Wraps any style number into the six meshes, negative ones too: 7 gives 1, and -1 gives (-1 + 6)
// % 6 = 5. The second remainder is needed because C++ keeps the sign of a negative operand.
const char* Style(const char* const (&meshes)[6], int style) {
    return meshes[((style % 6) + 6) % 6];
}

// On the skinned body a skirt or a top is skinned to the same rig (garments.glb's
// SkirtMiniSkin, TopCorsetSkin and the rest), so it goes with the thighs, the bent spine and the
// arms as the skin under it does, and has the body's blend shapes, whose weights it takes from
// the body, so it widens with wide hips or a muscled build and narrows with a thin waist; the
// rigid piece stays for the game to show, hide and measure, and draws the garment when the
// models are not there.
SceneObject* SkinnedGarment(Figure& f, const std::string& name, const char* mesh, Color color,
                            const char* piece) {
    SceneObject* garment = Garment(f, name, mesh, color);
    // Both conditions count: a figure with a skinned body still wears the rigid garment if that
    // cut has no skinned model of its own.
    if (f.skin && ModelCatalog::Has(std::string(mesh) + "Skin")) {
        // Hiding comes before the skinned model is hung under the garment, so the model is not
        // among the pieces being hidden. The garment object stays active, which lets the model
        // below it show.
        f.skin->HideAll(*garment);
        f.skin->Wear(*SkinnedModel(f, *garment, piece, std::string(mesh) + "Skin",
                                   FigureSkin::BodyShapes(), color));
    }
    return garment;
}

}  // namespace

// The place in the list is the style number, so reordering the names changes what an existing look
// shows. This holds for the other garment lists as well.
SceneObject* AddWig(Figure& f, const std::string& name, const GarmentLook& look) {
    static const char* const kCuts[6] = {"WigWaves", "WigBob",      "WigBeehive",
                                         "WigCurls", "WigPonytail", "WigAfro"};
    return Garment(f, name, Style(kCuts, look.style), look.color);
}

SceneObject* AddMakeUp(Figure& f, const std::string& name, const GarmentLook& look) {
    // Lips, lids, lashes and blush in one piece over the face, the lips and lids in the colour.
    static const char* const kLooks[6] = {"MakeUpRubyGlam",    "MakeUpTealSmoke",
                                          "MakeUpGoldGlitter", "MakeUpVioletWing",
                                          "MakeUpCoralBlush",  "MakeUpMidnightCat"};
    return Garment(f, name, Style(kLooks, look.style), look.color);
}

SceneObject* AddTop(Figure& f, const std::string& name, const GarmentLook& look) {
    static const char* const kCuts[6] = {"TopCorset", "TopTube",    "TopSequin",
                                         "TopPeplum", "TopBustier", "TopPuff"};
    return SkinnedGarment(f, name, Style(kCuts, look.style), look.color, "topPiece");
}

SceneObject* AddSkirt(Figure& f, const std::string& name, const GarmentLook& look) {
    // Shortest first: the mini, the pencil to the knee, the mermaid gown to the floor.
    static const char* const kCuts[6] = {"SkirtMini",    "SkirtPencil", "SkirtMermaid",
                                         "SkirtPleated", "SkirtTutu",   "SkirtBallgown"};
    return SkinnedGarment(f, name, Style(kCuts, look.style), look.color, "skirtPiece");
}

SceneObject* AddHeels(Figure& f, const std::string& name, const GarmentLook& look) {
    // The shoe is modelled for the right foot and is the same either side: the left one is
    // worn as it is, the right one its mirror copy.
    static const char* const kCuts[6] = {"ShoePump", "ShoePlatform", "ShoeStiletto",
                                         "ShoeBoot", "ShoeMule",     "ShoeCrystal"};
    const char* mesh = Style(kCuts, look.style);
    const GarmentMesh* g = FindGarmentMesh(mesh);
    const Vector3 at = GarmentAt(*g, f.build);
    // The table's x is for the right foot, so it is negated for the left one, and Mirror negates
    // it again: an x of 0.01 gives -0.01 on the left and 0.01 on the right.
    SceneObject* shoe = FigurePiece(f.Bone(HumanBone::LeftFoot), name, mesh, {-at.x, at.y, at.z},
                                    GarmentSize(*g, f.build), look.color);
    Mirror(f, *shoe, HumanBone::RightFoot);
    return shoe;
}

// Short and any value outside the enum end in the short cut, so the result is never null.
const char* HairMesh(HairCut cut) {
    switch (cut) {
        case HairCut::Bun:
            return "HairBun";
        case HairCut::Long:
            return "HairLong";
        case HairCut::Short:
            break;
    }
    return "HairShort";
}

SceneObject* AddMaleHair(Figure& f, const std::string& name, Color color) {
    return AddHair(f, name, color, HairCut::Short);
}

// The cut matters only with a skinned body. Without one, all cuts look the same: a cap with a
// quiff.
SceneObject* AddHair(Figure& f, const std::string& name, Color color, HairCut cut) {
    const float h = f.build.height;
    SceneObject* hair = FigurePiece(f.Bone(HumanBone::Head), name, "Sphere",
                                    {0, 0.17f * h, -0.015f}, {0.235f, 0.16f, 0.255f}, color);
    Detail(*hair, "quiff", "Capsule", {0, 0.24f * h, 0.06f}, {0.16f, 0.06f, 0.09f}, color,
           {0, 0, 90});
    if (f.skin) {
        // The modelled cut in the same place, shown and hidden with the hair.
        f.skin->HideAll(*hair);
        // The model hangs on the hair object and asks for no blend shapes, and unlike the skinned
        // garments it is not passed to Wear.
        SkinnedModel(f, *hair, "hairPiece", HairMesh(cut), {}, color);
    }
    return hair;
}

// The colour is for the brows only; the stubble is a darker tone of the figure's own skin.
SceneObject* AddMaleFace(Figure& f, const std::string& name, Color color) {
    const float h = f.build.height;
    // Stubble over the jaw and two heavy brows.
    SceneObject* face = FigurePiece(f.Bone(HumanBone::Head), name, "Sphere", {0, 0.035f * h, 0.06f},
                                    {0.17f, 0.09f, 0.13f}, Shade(f.build.skin, 0.82f));
    // Multiplying the tilt by the side makes the brows mirror images: 6 degrees on the left and -6
    // on the right.
    for (float side : {-1.f, 1.f})
        Detail(*face, side < 0 ? "browLeft" : "browRight", "Box",
               {0.05f * side, 0.162f * h, 0.115f}, {0.055f, 0.014f, 0.012f}, color,
               {0, 0, -6 * side});
    if (f.skin) f.skin->HideAll(*face);  // the skinned face has its own brows
    return face;
}

SceneObject* AddShirt(Figure& f, const std::string& name, Color color) {
    const FigureBuild& b = f.build;
    const float h = b.height;
    // At 0.52 the shirt is wider than either torso (0.42 plain, 0.5 muscular) for the same
    // shoulders, so the body does not come through at the sides.
    SceneObject* shirt = FigurePiece(f.Bone(HumanBone::Chest), name, "Torso", {0, 0.08f * h, 0},
                                     {0.52f * b.shoulders, 0.37f * h, 0.31f}, color);
    Detail(*shirt, "collar", "Cylinder", {0, 0.27f * h, 0}, {0.14f, 0.04f, 0.13f},
           Shade(color, 0.85f));
    // The added 0.04 is a fixed margin that does not shrink with narrow hips.
    Follows(f, *shirt, HumanBone::Spine, name + "Waist", "Capsule", {0, 0.1f * h, 0},
            {0.36f * b.hips + 0.04f, 0.31f * h, 0.25f}, color);
    SceneObject* sleeve =
        Follows(f, *shirt, HumanBone::LeftUpperArm, name + "Sleeve", "Capsule", {0, -0.07f * h, 0},
                {0.13f * b.limbs, 0.2f * h, 0.13f * b.limbs}, color);
    // The right sleeve follows the left one, which itself follows the shirt, so hiding the shirt
    // reaches it through two links.
    Mirror(f, *sleeve, HumanBone::RightUpperArm);
    return shirt;
}

SceneObject* AddTrousers(Figure& f, const std::string& name, Color color) {
    const FigureBuild& b = f.build;
    // The extra quarter keeps the cloth outside the legs: at limbs of 1 the trouser thigh is 0.18
    // * 1.25 = 0.225 wide, against 0.145 for a bare thigh and 0.174 for a muscular one.
    const float h = b.height, l = b.limbs * 1.25f;
    SceneObject* trousers = FigurePiece(f.Bone(HumanBone::Hips), name, "Sphere", {0, -0.02f * h, 0},
                                        {0.4f * b.hips + 0.02f, 0.26f * h, 0.26f}, color);
    Detail(*trousers, "belt", "Cylinder", {0, 0.07f * h, 0}, {0.36f * b.hips, 0.035f, 0.24f},
           {0.2f, 0.12f, 0.06f});
    SceneObject* thigh = Follows(f, *trousers, HumanBone::LeftUpperLeg, name + "Thigh", "Capsule",
                                 {0, -0.21f * h, 0}, {0.18f * l, 0.52f * h, 0.18f * l}, color);
    SceneObject* shin = Follows(f, *trousers, HumanBone::LeftLowerLeg, name + "Shin", "Capsule",
                                {0, -0.2f * h, 0}, {0.14f * l, 0.47f * h, 0.14f * l}, color);
    // Only the left leg is built by hand. The right pieces copy it and follow their left
    // counterparts.
    Mirror(f, *thigh, HumanBone::RightUpperLeg);
    Mirror(f, *shin, HumanBone::RightLowerLeg);
    return trousers;
}

SceneObject* AddTrainers(Figure& f, const std::string& name, Color color) {
    const float h = f.build.height;
    SceneObject* shoe = FigurePiece(f.Bone(HumanBone::LeftFoot), name, "Box",
                                    {0, -0.02f * h, 0.05f}, {0.115f, 0.08f, 0.26f}, color);
    Detail(*shoe, "sole", "Box", {0, -0.055f * h, 0.05f}, {0.12f, 0.025f, 0.27f},
           Shade(color, 0.35f));
    Detail(*shoe, "stripe", "Box", {0, -0.01f * h, 0.05f}, {0.12f, 0.02f, 0.16f},
           {0.9f, 0.25f, 0.2f});
    // Comes last so that the sole and the stripe are already children of the shoe and are copied
    // with it.
    Mirror(f, *shoe, HumanBone::RightFoot);
    return shoe;
}

SceneObject* AddEarrings(Figure& f, SceneObject& parent, const std::string& name, Color color) {
    const float h = f.build.height;
    // An empty holder at the parent's origin lets both earrings be switched as one. The positions
    // below are head coordinates, just outside the ears at 0.11, so the parent should share the
    // head bone's origin and have no scale.
    SceneObject* pair = SceneObject::Create(name, &parent.transform());
    for (float side : {-1.f, 1.f}) {
        SceneObject* ring =
            FigurePiece(*pair, side < 0 ? "left" : "right", "Sphere", {0.115f * side, 0.06f * h, 0},
                        {0.04f, 0.05f, 0.04f}, color);
        Detail(*ring, "drop", "Gem", {0.115f * side, 0.02f * h, 0}, {0.035f, 0.05f, 0.035f}, color,
               {180, 0, 0});
    }
    (void)f;
    return pair;
}

// Sits at 0.24 of the height down the forearm, just short of the wrist at 0.26, and grows with the
// limbs so that it still encircles a thick arm.
SceneObject* AddWatch(Figure& f, const std::string& name) {
    const float h = f.build.height;
    SceneObject* watch =
        FigurePiece(f.Bone(HumanBone::LeftLowerArm), name, "Cylinder", {0, -0.24f * h, 0},
                    {0.1f * f.build.limbs, 0.035f, 0.1f * f.build.limbs}, {0.2f, 0.2f, 0.22f});
    // The quarter turn about X points the flat end of the cylinder forward, so it reads as a dial.
    Detail(*watch, "dial", "Cylinder", {0, -0.24f * h, 0.045f * f.build.limbs},
           {0.05f, 0.05f, 0.015f}, {0.9f, 0.8f, 0.35f}, {90, 0, 0});
    return watch;
}

// Takes the hand's transform instead of a Figure, so its sizes are fixed and do not follow a
// build.
SceneObject* AddMicrophone(Transform& rightHand, const std::string& name) {
    // Held upright in the right fist, the head above the thumb.
    SceneObject* mic = FigurePiece(rightHand.gameObject(), name, "Cylinder", {0, -0.07f, 0.04f},
                                   {0.035f, 0.18f, 0.035f}, {0.12f, 0.12f, 0.14f});
    Detail(*mic, "grille", "Sphere", {0, 0.04f, 0.04f}, {0.065f, 0.065f, 0.065f},
           {0.75f, 0.75f, 0.8f});
    return mic;
}

// Needs only a build, no figure: it adds the offsets from the bone up to the hips. For the left
// hand at height 1 the y is 0.95 + 0.12 + 0.2 + 0.16 - 0.29 - 0.26 = 0.88. Count gives zero.
Vector3 StandingBoneOrigin(HumanBone bone, const FigureBuild& build) {
    Vector3 origin{};
    for (HumanBone b = bone; b != HumanBone::Count;) {
        origin = origin + BoneOffset(b, build);
        // Starting from Count ends the walk if a role has no row in the table, where otherwise it
        // could loop for good.
        HumanBone parent = HumanBone::Count;
        for (const BoneSpec& s : kBones)
            if (s.role == b) parent = s.parent;
        b = parent;
    }
    return origin;
}

// Turns a point given relative to the animated object into the bone's space, for a figure standing
// unturned. On the head at height 1, whose origin is at y 1.57, a point at y 1.5 becomes -0.07.
Vector3 OnBone(const Figure& f, HumanBone bone, Vector3 modelSpace) {
    Vector3 origin{};
    // Reads the live positions, not the build's, so a shift of the hips counts; turns and scales
    // are ignored. The walk stops below the rig's own object, whose place in the world must not
    // enter the sum. A missing bone leaves the point unchanged.
    for (Transform* t = f.rig->Bone(bone); t && t != &f.rig->transform(); t = t->parent())
        origin = origin + t->localPosition();
    return modelSpace - origin;
}
