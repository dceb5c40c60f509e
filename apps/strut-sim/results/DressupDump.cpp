/*
 * Reports which piece each slot of the dress-up model holds and which objects are really shown.
 * The slot values are copied from the model's own fields, while the "shown" and "maleShown" parts
 * are worked out from the scene objects, so a script can compare what the model believes with what
 * is active.
 */
#include "apps/strut-sim/results/DressupDump.h"

#include <string>
#include <vector>

#include "game/runway/Dressup.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {
// The names of the list's shown objects: one at most, unless something else showed more.
Json ShownNames(const std::vector<Ref<SceneObject>>& list) {
    // Null and inactive entries leave no gap, so a place in this array is not an index into the
    // list; with only the third garment shown the result holds one name. Nothing shown gives an
    // empty array, not null.
    Json out = Json::MakeArray();
    for (const Ref<SceneObject>& o : list)
        if (o && o->activeInHierarchy()) out.Push(o->name);
    return out;
}

// The bounds test comes first because the list may be shorter than the caller expects: with two
// entries, index 2 gives false instead of reading past the end.
bool Shown(const std::vector<Ref<SceneObject>>& list, size_t i) {
    return i < list.size() && list[i] && list[i]->activeInHierarchy();
}
}  // namespace

Json DressupDump(Engine* engine) {
    Dressup* d = engine ? engine->FindObjectOfType<Dressup>() : nullptr;
    if (!d) return nullptr;
    Json j = Json::MakeObject();
    j.Set("hair", d->hairCurrent);
    j.Set("makeup", d->makeupCurrent);
    j.Set("top", d->topCurrent);
    j.Set("skirt", d->skirtCurrent);
    j.Set("heel", d->heelCurrent);
    j.Set("jewelry", d->jewelryCurrent);
    j.Set("face", d->faceCurrent);
    j.Set("torso", d->torsoCurrent);
    j.Set("legs", d->legCurrent);
    Json male = Json::MakeObject();
    // The order in maleBody is fixed here as face, torso, legs; reordering that list would
    // silently swap these three answers.
    male.Set("face", Shown(d->maleBody, 0));
    male.Set("torso", Shown(d->maleBody, 1));
    male.Set("legs", Shown(d->maleBody, 2));
    j.Set("maleShown", std::move(male));
    Json garments = Json::MakeObject();
    garments.Set("hair", ShownNames(d->hairList));
    garments.Set("makeup", ShownNames(d->makeupList));
    garments.Set("top", ShownNames(d->topList));
    garments.Set("skirt", ShownNames(d->skirtList));
    garments.Set("heel", ShownNames(d->heelList));
    garments.Set("jewelry", ShownNames(d->jewelryList));
    j.Set("shown", std::move(garments));
    j.Set("state", d->anim ? Json(d->anim->GetCurrentStateName()) : Json(nullptr));
    return j;
}
