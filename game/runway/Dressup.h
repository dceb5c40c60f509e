#pragma once
#include <set>
#include <string>
#include <vector>

#include "game/runway/ShoulderFitting.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Animator;
class PositionConstraint;
class SceneObject;

// The dressed model outside the runway: every frame it brings its garments, body parts,
// jewellery and shoulder fitting in step with the pieces saved in GameData, so a choice made in
// the shop shows on the next frame. It starts fully male with no garments; the face, torso and
// legs swaps are one-way for the model's lifetime.
class Dressup : public Component, public ShoulderFitting {
  public:
    Ref<Animator> anim;

    // 0 face, 1 torso, 2 legs; the male parts are shown at the start, the drag ones hidden.
    std::vector<Ref<SceneObject>> maleBody, dragBody;
    // The man's own hair: shown with his face, hidden while a wig is worn (it would show
    // through it) and once the face is made up.
    Ref<SceneObject> maleHair;
    // The garment for every piece number of each slot, hidden at the start.
    std::vector<Ref<SceneObject>> hairList, makeupList, topList, skirtList, heelList;
    // The jewellery that goes with each make-up piece.
    std::vector<Ref<SceneObject>> jewelryList;

    int hairCurrent = -1, makeupCurrent = -1, topCurrent = -1, skirtCurrent = -1, heelCurrent = -1;
    int faceCurrent = -1;                  // -1 until the male face has been replaced
    int torsoCurrent = 0, legCurrent = 0;  // 1 once the drag part has replaced the male one
    int jewelryCurrent = -1;

    void Start() override;
    void Update() override;

    void CheckAppearance();
    // Shows the garment of `saved` in place of the one of `cached`, and remembers it. A saved
    // piece the list has no garment for shows nothing for the slot.
    void DoApparel(int saved, int& cached, std::vector<Ref<SceneObject>>& list);
    void CheckBody();
    void CheckForMuscularTorso();
    void CheckAccesories();

  private:
    // One line per kind of bad data, not one a frame.
    void WarnOnce(const std::string& key, const std::string& text);
    std::string ListName(const std::vector<Ref<SceneObject>>& list) const;

    std::set<std::string> warned_;
};
