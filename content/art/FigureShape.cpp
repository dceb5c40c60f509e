/*
 * Registered blend-shape weights become segment scales here, and followers are switched on or off
 * with their sources. AddMorph and AddFollower clear shapedOnce_, so the next Apply does a full
 * pass; after that Apply reuses its cached pointers and scales until the weight or structure
 * counter moves.
 */
#include "content/art/FigureShape.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void FigureShape::AddMorph(SkinnedMeshRenderer& body, int shape, SceneObject& segment,
                           Vector3 atFull) {
    if (shape < 0 || shape >= body.blendShapeCount()) {
        Log::Warning("FigureShape: '" + body.gameObject().name + "' has no blend shape " +
                     std::to_string(shape) + "; '" + segment.name + "' keeps its shape");
        return;
    }
    for (Segment& s : segments_)
        if (s.object.get() == &segment) {
            s.terms.push_back({&body, shape, atFull});
            shapedOnce_ = false;
            return;
        }
    // The rest scale is read once, at the segment's first morph, so size the segment before that;
    // later morphs only add terms.
    segments_.push_back({&segment, segment.transform().localScale(), {{&body, shape, atFull}}});
    shapedOnce_ = false;
}

void FigureShape::AddFollower(SceneObject& source, SceneObject& follower) {
    followers_.push_back({&source, &follower});
    shapedOnce_ = false;
}

void FigureShape::Apply() {
    const unsigned long weights = SkinnedMeshRenderer::weightChanges();
    const unsigned long structure = engine().structureVersion_;
    const bool same = shapedOnce_ && structure == shapedStructure_;
    if (same && weights == shapedWeights_) {
        // The raw pointers hold while the structure counter stands still; a scale changed from
        // elsewhere is put back.
        for (Segment& s : segments_)
            if (SceneObject* o = s.shaped; o && !(o->transform().localScale() == s.applied))
                o->transform().SetLocalScale(s.applied);
    } else {
        ShapeAll();
    }
    if (!same)
        for (Follower& f : followers_) {
            f.sourceNow = f.source.get();
            f.followerNow = f.follower.get();
        }
    shapedOnce_ = true;
    shapedWeights_ = weights;
    shapedStructure_ = structure;
    // Visibility has no counter, so it is compared on every call. Links run in the order added: in
    // a chain, add the link that switches an object before the one that reads it, or the latter
    // lags a pass.
    for (Follower& f : followers_) {
        SceneObject* source = f.sourceNow;
        SceneObject* follower = f.followerNow;
        if (!source || !follower) continue;
        const bool shown = source->activeInHierarchy();
        if (follower->activeSelf() != shown) follower->SetActive(shown);
    }
}

void FigureShape::ShapeAll() {
    for (Segment& s : segments_) {
        SceneObject* o = s.object.get();
        s.shaped = o;
        if (!o) continue;
        Vector3 k{1, 1, 1};
        for (const Term& t : s.terms) {
            SkinnedMeshRenderer* body = t.body.get();
            if (!body) continue;
            const float w = body->GetBlendShapeWeight(t.shape) / SkinnedMeshRenderer::kMaxWeight;
            // With atFull.x 0.8 at half weight the factor is 1 + (0.8 - 1) * 0.5 = 0.9; a second
            // term of 1.2 makes it 1.08.
            k.x *= 1 + (t.atFull.x - 1) * w;
            k.y *= 1 + (t.atFull.y - 1) * w;
            k.z *= 1 + (t.atFull.z - 1) * w;
        }
        const Vector3 scale{s.rest.x * k.x, s.rest.y * k.y, s.rest.z * k.z};
        s.applied = scale;
        if (!(o->transform().localScale() == scale)) o->transform().SetLocalScale(scale);
    }
}
