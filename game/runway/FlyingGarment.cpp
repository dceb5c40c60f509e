/*
 * Builds a free-standing copy of a garment's visible parts and moves it by simple physics until
 * its lifetime is over. Throw makes the copy and sets its motion; Start then notes the starting
 * size and colours, and Update works out size and fade from those notes and the age. A caller can
 * still change gravity, lifetime and the other settings on the object Throw returns.
 */
#include "game/runway/FlyingGarment.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"

namespace {

// The shown parts of `from` hung under `to`, at the same local places.
void CopyShown(SceneObject& from, SceneObject& to) {
    if (auto* r = from.GetComponent<MeshRenderer>(); r && r->enabled()) {
        auto* copy = to.AddComponent<MeshRenderer>();
        copy->SetSharedMesh(r->sharedMesh().name);
        copy->material = r->material;
        // A blob on the runway under a garment in the air would only mark where it is not.
        copy->castShadows = false;
    }
    for (Transform* c : from.transform().children()) {
        SceneObject& child = c->gameObject();
        if (!child.activeSelf() || child.isDestroyPending()) continue;
        SceneObject* part = SceneObject::Create(child.name, &to.transform());
        part->transform().SetLocalPosition(c->localPosition());
        part->transform().SetLocalRotation(c->localRotation());
        part->transform().SetLocalScale(c->localScale());
        CopyShown(child, *part);
    }
}

}  // namespace

FlyingGarment* FlyingGarment::Throw(SceneObject& garment, Vector3 velocity, Vector3 spin) {
    Transform& t = garment.transform();
    SceneObject* copy = SceneObject::Create(garment.name + " (flying)");
    copy->transform().SetPosition(t.position());
    copy->transform().SetRotation(t.rotation());
    // The copy has no parent, so the garment's scale in the world becomes its local scale.
    copy->transform().SetLocalScale(t.lossyScale());
    CopyShown(garment, *copy);
    auto* flying = copy->AddComponent<FlyingGarment>();
    flying->velocity = velocity;
    flying->spin = spin;
    return flying;
}

// Keeps the original colours, so that the fade is always taken from the full alpha and does not
// build up from frame to frame.
void FlyingGarment::Collect(SceneObject& o) {
    for (auto* r : o.GetComponentsInChildren<MeshRenderer>(true)) tints_.push_back({r, r->color()});
}

void FlyingGarment::Start() {
    startScale_ = transform().localScale();
    Collect(gameObject());
    started_ = true;
}

void FlyingGarment::Update() {
    if (done_) return;
    // The size and tints must be noted before the first step changes them.
    if (!started_) Start();
    const float dt = Time::deltaTime();
    age_ += dt;
    velocity.y -= gravity * dt;
    Vector3 p = transform().position() + velocity * dt;
    if (p.y < floorY) {
        // Down on the runway: a small bounce, skidding to a stop.
        p.y = floorY;
        // Landing at -8 units per second sends it up again at 2. A garment already rising keeps
        // its upward speed.
        if (velocity.y < 0) velocity.y *= -0.25f;
        velocity.x *= 0.6f;
        velocity.z *= 0.6f;
        spin = spin * 0.5f;
    }
    transform().SetPosition(p);
    const Vector3 turn = spin * dt;
    // The turn is multiplied from the left, which makes it a turn about the world's axes and not
    // the garment's own.
    transform().SetRotation(Quaternion::Euler(turn) * transform().rotation());

    const float life = std::max(lifetime, 1e-3f);
    const float u = std::clamp(age_ / life, 0.f, 1.f);
    // With endScale 0.3, halfway through the life the size is 1 - 0.7 * 0.5 = 0.65 of the start.
    transform().SetLocalScale(startScale_ * (1 + (endScale - 1) * u));
    // With fadeFrom 0.5, u = 0.75 gives a fade of 0.5, half the alpha. A fadeFrom of 1 or more
    // means no fade and avoids dividing by zero.
    const float fade = fadeFrom < 1 ? std::clamp((u - fadeFrom) / (1 - fadeFrom), 0.f, 1.f) : 0.f;
    for (Tint& t : tints_) {
        if (!t.renderer) continue;
        Color c = t.color;
        c.a *= 1 - fade;
        t.renderer->SetColor(c);
    }
    if (age_ >= life) {
        // Stops any further Update from moving the object or destroying it again.
        done_ = true;
        engine().Destroy(&gameObject());
    }
}
