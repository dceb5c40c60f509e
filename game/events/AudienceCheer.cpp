/*
 * Runs a crowd's jumping as one countdown per member. Cheer and CheerNear both go through Begin,
 * which fills the countdown; Update then drains it each frame, moves the figure and hands the
 * member to Settle when its time is up. Begin and Settle between them keep cheeringCount_ in step
 * with the members still cheering, which lets Update return at once for an idle stand.
 */
#include "game/events/AudienceCheer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"

namespace {
// The last part of a cheer dies away instead of stopping mid-jump.
constexpr float kFadeSeconds = 0.35f;
constexpr float kPi = 3.14159265f;
}  // namespace

void AudienceCheer::Add(MeshRenderer& figure, const std::string& cheerMesh) {
    Member m;
    m.figure = &figure;
    m.restMesh = figure.sharedMesh().name;
    m.cheerMesh = cheerMesh;
    // Taken once, here: each jump is an offset from this place, so a figure has to stand at rest
    // when it is added.
    m.restPosition = figure.transform().localPosition();
    members.push_back(std::move(m));
}

void AudienceCheer::Begin(Member& m) {
    MeshRenderer* figure = m.figure.get();
    if (!figure) return;
    // A member in mid-cheer is already counted. Counting it again would leave the stand busy for
    // good, since Settle takes back only one.
    if (m.cheerLeft <= 0) ++cheeringCount_;
    m.cheerLeft = duration;
    if (!m.cheerMesh.empty()) figure->SetSharedMesh(m.cheerMesh);
}

void AudienceCheer::Settle(Member& m) {
    m.cheerLeft = 0;
    --cheeringCount_;
    if (MeshRenderer* figure = m.figure.get()) {
        figure->transform().SetLocalPosition(m.restPosition);
        if (figure->sharedMesh().name != m.restMesh) figure->SetSharedMesh(m.restMesh);
    }
}

void AudienceCheer::Cheer() {
    for (Member& m : members) Begin(m);
    for (const Ref<ParticleSystem>& cannon : confetti)
        if (ParticleSystem* ps = cannon.get()) ps->Play();
}

void AudienceCheer::CheerNear(float z, float radius) {
    for (Member& m : members)
        if (MeshRenderer* figure = m.figure.get();
            figure && std::fabs(figure->transform().position().z - z) <= radius)
            Begin(m);
}

bool AudienceCheer::cheering() const {
    return cheeringCount_ > 0;
}

void AudienceCheer::CheerAround(Engine& engine, Vector3 at, float radius) {
    for (AudienceCheer* stand : engine.FindObjectsOfType<AudienceCheer>())
        stand->CheerNear(at.z, radius);
}

void AudienceCheer::CheerAll(Engine& engine) {
    for (AudienceCheer* stand : engine.FindObjectsOfType<AudienceCheer>()) stand->Cheer();
}

void AudienceCheer::Update() {
    if (cheeringCount_ <= 0) return;
    const float dt = Time::deltaTime();
    time_ += dt;
    for (size_t i = 0; i < members.size(); ++i) {
        Member& m = members[i];
        if (m.cheerLeft <= 0) continue;
        m.cheerLeft -= dt;
        MeshRenderer* figure = m.figure.get();
        // A figure destroyed in mid-cheer is settled too, so that its count is given back.
        if (m.cheerLeft <= 0 || !figure) {
            Settle(m);
            continue;
        }
        // Each onlooker on a beat of his own, from the golden ratio of his place in the stand.
        const float phase = std::fmod(static_cast<float>(i) * 0.618034f, 1.f);
        const float jump = std::fabs(std::sin(kPi * (time_ * jumpsPerSecond + phase)));
        // With 0.175 s left the fade is 0.5, so a jump of 0.25 peaks at 0.125.
        const float fade = std::min(m.cheerLeft / kFadeSeconds, 1.f);
        figure->transform().SetLocalPosition(m.restPosition +
                                             Vector3{0, jumpHeight * jump * fade, 0});
    }
}
