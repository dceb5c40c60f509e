#pragma once
#include <string>
#include <vector>

#include "content/art/FigureShape.h"
#include "content/art/FigureSkin.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

// The proportions of one build of the procedural figure: a 1.8-unit tall body standing on y = 0,
// facing +z, every factor 1 for the regular man.
struct FigureBuild {
    float shoulders = 1;  // chest width and how far apart the arms hang
    float hips = 1;       // pelvis width and how far apart the legs stand
    float limbs = 1;      // thickness of the arms and legs
    float height = 1;
    Color skin{0.93f, 0.76f, 0.62f};
    Color eyes{0.2f, 0.15f, 0.1f};
};
FigureBuild GuyBuild();
FigureBuild MuscleheadBuild();
FigureBuild RivalBuild();

// A built figure: its rig (on the animated object, beside the Animator) and the component that
// turns blend-shape weights into the body's shape.
struct Figure {
    HumanoidRig* rig = nullptr;
    FigureShape* shape = nullptr;
    // The skinned body that draws the figure when the models are there (null: drawn from the
    // shapes hung on the bones).
    FigureSkin* skin = nullptr;
    FigureBuild build;
    SceneObject& Bone(HumanBone role) const { return rig->Bone(role)->gameObject(); }
};

// The bone hierarchy with every HumanBone under animated (hips first, each bone named after its
// role: "hips", "spine", "chest", "neck", "head", "leftUpperArm" ...) in a relaxed stand, arms
// hanging, and the skin that is always shown: neck, head with eyes, arms, hands and bare feet.
// With the art pipeline's figure model read, one skinned body and face draw all of it instead
// (the shapes stay, their renderers off, for the game to show, hide and measure).
// The torso and legs come from AddTorso and AddLegs, so a build can carry two sets and swap them.
Figure BuildFigure(SceneObject& animated, const FigureBuild& build);

// A mesh piece hung on a bone (or any object), at a local position and size.
SceneObject* FigurePiece(SceneObject& parent, const std::string& name, const std::string& mesh,
                         Vector3 at, Vector3 size, Color color, Vector3 euler = {});

// The torso: a skinned mesh named name on the chest (broader when muscular), with the waist on
// the spine and a bust that grows from nothing with shape "Bust". shapes names the mesh's blend
// shapes; the morph indices are those of the player's measuring meshes (Chest 0, Bust 1,
// Waist 5); with no shapes (a figure nobody measures) nothing morphs.
SkinnedMeshRenderer* AddTorso(Figure& figure, const std::string& name, bool muscular,
                              const std::vector<std::string>& shapes);
// The same in a colour of its own (a vest, jeans) instead of the skin.
SkinnedMeshRenderer* AddTorso(Figure& figure, const std::string& name, bool muscular,
                              const std::vector<std::string>& shapes, Color color);
// The legs: a skinned mesh named name on the hips (the pelvis), with thighs and shins on the leg
// bones. Regular legs morph by Knees 2, Thighs 3, Heels 4, Feet 6, Hips 7; muscular ones slim
// their feet by shape 0 and their thighs by shape 1, the two the measuring writes on them.
SkinnedMeshRenderer* AddLegs(Figure& figure, const std::string& name, bool muscular,
                             const std::vector<std::string>& shapes);
SkinnedMeshRenderer* AddLegs(Figure& figure, const std::string& name, bool muscular,
                             const std::vector<std::string>& shapes, Color color);

// Where a point given on the standing figure (model space, as the apparel catalogue fits its
// pieces) lies in the bone's space: bones are unrotated in the stand.
Vector3 OnBone(const Figure& figure, HumanBone bone, Vector3 modelSpace);
// Where a bone sits on the standing figure of a build (model space), built or not.
Vector3 StandingBoneOrigin(HumanBone bone, const FigureBuild& build);
// A rival's one body mesh, "body" on the chest, with her pelvis, thighs and shins following it.
// B0 bust, B1 shoulders narrower, B2 knees slimmer, B3 thighs fuller, B4 feet arched for heels,
// B5 waist narrower.
SkinnedMeshRenderer* AddRivalBody(Figure& figure);

// Garments for the pieces a figure wears, built on the right bones. Each returns the object to
// show and hide (named name); pieces on other bones follow it.
struct GarmentLook {
    Color color;
    Color trim;
    int style = 0;  // picks one of the slot's six garments (wig cut, top cut, skirt, shoe)
};
SceneObject* AddWig(Figure& f, const std::string& name, const GarmentLook& look);
SceneObject* AddMakeUp(Figure& f, const std::string& name, const GarmentLook& look);
SceneObject* AddTop(Figure& f, const std::string& name, const GarmentLook& look);
SceneObject* AddSkirt(Figure& f, const std::string& name, const GarmentLook& look);
SceneObject* AddHeels(Figure& f, const std::string& name, const GarmentLook& look);
// A figure's own hair, in one of the modelled cuts (figures.glb's HairShort, HairBun and
// HairLong), so the people on stage read apart; without the models it is short hair shaped on
// the head, whatever the cut.
enum class HairCut { Short, Bun, Long };
const char* HairMesh(HairCut cut);
SceneObject* AddHair(Figure& f, const std::string& name, Color color, HairCut cut);
// The male clothes: short hair, a plain face (brows and stubble), a shirt, trousers, trainers.
SceneObject* AddMaleHair(Figure& f, const std::string& name, Color color);
SceneObject* AddMaleFace(Figure& f, const std::string& name, Color color);
SceneObject* AddShirt(Figure& f, const std::string& name, Color color);
SceneObject* AddTrousers(Figure& f, const std::string& name, Color color);
SceneObject* AddTrainers(Figure& f, const std::string& name, Color color);
// Accessories: a pair of earrings on the head, a watch on the left wrist, a microphone in the
// right hand.
SceneObject* AddEarrings(Figure& f, SceneObject& parent, const std::string& name, Color color);
SceneObject* AddWatch(Figure& f, const std::string& name);
SceneObject* AddMicrophone(Transform& rightHand, const std::string& name);
