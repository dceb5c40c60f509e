/*
 * Compares the pieces saved in GameData with the ones last shown and changes only what differs.
 * The *Current fields are the memory between frames: DoApparel sets them from the save, and the
 * body and jewellery steps then read them instead of the save. Start makes a first pass itself, so
 * the model is dressed before its first Update.
 */
#include "game/runway/Dressup.h"

#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {

// The object at i, or null where the list has none (out of range, or gone).
SceneObject* At(const std::vector<Ref<SceneObject>>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

bool Shown(SceneObject* o) {
    return o && o->activeSelf();
}

constexpr int kFace = 0, kTorso = 1, kLegs = 2;

}  // namespace

void Dressup::Start() {
    RecordShoulderRests();
    if (maleBody.size() < 3 || dragBody.size() < 3)
        WarnOnce("body", "Dressup on '" + gameObject().name + "': the body lists hold " +
                             std::to_string(maleBody.size()) + " male and " +
                             std::to_string(dragBody.size()) +
                             " drag parts, not face, torso and legs; missing parts stay as "
                             "they are");
    CheckAppearance();
}

void Dressup::Update() {
    CheckAppearance();
}

// The garments go first because the later steps read the *Current values set here. The shoulders
// follow CheckBody, since they depend on which torso it has left shown.
void Dressup::CheckAppearance() {
    DoApparel(GameData::hair, hairCurrent, hairList);
    DoApparel(GameData::makeup, makeupCurrent, makeupList);
    DoApparel(GameData::top, topCurrent, topList);
    DoApparel(GameData::skirt, skirtCurrent, skirtList);
    DoApparel(GameData::heel, heelCurrent, heelList);
    CheckBody();
    CheckForMuscularTorso();
    CheckAccesories();
}

// With cached 2 and saved 5, piece 2 is hidden and 5 shown; with saved -1, piece 2 is hidden and
// nothing replaces it. `cached` must be the slot's own field, or the old garment would not be
// found again.
void Dressup::DoApparel(int saved, int& cached, std::vector<Ref<SceneObject>>& list) {
    if (saved == cached) return;
    if (cached >= 0) SetShown(At(list, cached), false);
    // A damaged or hand-edited save can name a piece the model has no garment for: the slot
    // then shows nothing, as with no piece, and its body swaps wait for a real one.
    if (saved < -1 || saved >= static_cast<int>(list.size())) {
        WarnOnce(ListName(list) + std::to_string(saved),
                 "Dressup on '" + gameObject().name + "': no garment " + std::to_string(saved) +
                     " in " + ListName(list) + " (" + std::to_string(list.size()) +
                     " pieces); the slot shows nothing");
        // As saved still differs from -1, later frames come back here; WarnOnce keeps them from
        // logging again.
        cached = -1;
        return;
    }
    cached = saved;
    if (saved >= 0) SetShown(At(list, saved), true);
}

// Each swap is guarded by its own flag, which nothing here sets back, so taking a piece off does
// not bring the male part back.
void Dressup::CheckBody() {
    if (makeupCurrent >= 0 && faceCurrent == -1) {
        SetShown(At(maleBody, kFace), false);
        // Keeps the first make-up piece chosen; from then on only its not being -1 matters.
        faceCurrent = makeupCurrent;
    }
    if (maleHair) {
        const bool show = hairCurrent < 0 && faceCurrent == -1;
        if (maleHair->activeSelf() != show) SetShown(maleHair.get(), show);
    }
    if (topCurrent >= 0 && torsoCurrent == 0) {
        SetShown(At(maleBody, kTorso), false);
        SetShown(At(dragBody, kTorso), true);
        torsoCurrent = 1;
    }
    // The swap happens on one frame; on later frames legCurrent is 1, so the heels branch gets its
    // turn even with a skirt on.
    if (skirtCurrent >= 0 && legCurrent == 0) {
        SetShown(At(maleBody, kLegs), false);
        SetShown(At(dragBody, kLegs), true);
        legCurrent = 1;
        if (anim) anim->SetTrigger("EventIdle");
    } else if (heelCurrent >= 0) {
        // Every frame while heels are chosen: the model stands in heels from the first frame on.
        if (anim) anim->SetTrigger("EventIdle");
    }
}

void Dressup::CheckForMuscularTorso() {
    const bool male = Shown(At(maleBody, kTorso));
    FitShoulders(male);
}

void Dressup::CheckAccesories() {
    if (makeupCurrent < 0) return;
    // The old piece is hidden before the range check, so it goes even when the new make-up has no
    // jewellery.
    if (jewelryCurrent >= 0 && jewelryCurrent != makeupCurrent)
        SetShown(At(jewelryList, jewelryCurrent), false);
    if (makeupCurrent >= static_cast<int>(jewelryList.size())) {
        WarnOnce("jewelryList" + std::to_string(makeupCurrent),
                 "Dressup on '" + gameObject().name + "': no jewellery for make-up " +
                     std::to_string(makeupCurrent) + " in jewelryList (" +
                     std::to_string(jewelryList.size()) + " pieces); none is shown");
        jewelryCurrent = -1;
        return;
    }
    jewelryCurrent = makeupCurrent;
    SetShown(At(jewelryList, jewelryCurrent), true);
}

void Dressup::WarnOnce(const std::string& key, const std::string& text) {
    // insert reports true only for a key not seen before. The keys contain the piece number, so
    // two different bad numbers get a line each.
    if (warned_.insert(key).second) Log::Warning(text);
}

// Tells the lists apart by address, so it must be given the member itself; a copy would get the
// general name.
std::string Dressup::ListName(const std::vector<Ref<SceneObject>>& list) const {
    if (&list == &hairList) return "hairList";
    if (&list == &makeupList) return "makeupList";
    if (&list == &topList) return "topList";
    if (&list == &skirtList) return "skirtList";
    if (&list == &heelList) return "heelList";
    return "a garment list";
}
