#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Engine;
class MeshRenderer;
class ParticleSystem;

// A stand of onlookers beside the runway that jump and throw their arms up when something good
// happens near them (a garment put on, the judges' applause): each member swaps to its cheering
// pose and bobs on a beat of its own for `duration` seconds of game time, then settles back where
// it stood, in its resting pose. Idle stands cost nothing per frame beyond the check.
class AudienceCheer : public Component {
  public:
    struct Member {
        Ref<MeshRenderer> figure;
        std::string restMesh, cheerMesh;
        Vector3 restPosition;
        float cheerLeft = 0;  // seconds of cheering to go; 0 at rest
    };

    // How far along the runway a cheer for the model reaches: the onlookers he is passing.
    static constexpr float kNearby = 8;

    std::vector<Member> members;
    // Confetti cannons that fire when the whole stand cheers (not for a cheer near the model).
    std::vector<Ref<ParticleSystem>> confetti;
    float duration = 1.8f;
    float jumpHeight = 0.25f;
    float jumpsPerSecond = 2.4f;

    // Takes the figure's current mesh and local position as its rest.
    void Add(MeshRenderer& figure, const std::string& cheerMesh);
    // Every member cheers (again, from the start, if it already does) and the confetti fires.
    void Cheer();
    // Only the members whose world z lies within `radius` of `z`.
    void CheerNear(float z, float radius);
    bool cheering() const;

    // Every stand's members within `radius` (along the runway) of `at`.
    static void CheerAround(Engine& engine, Vector3 at, float radius);
    // Every stand of the scene.
    static void CheerAll(Engine& engine);

    void Update() override;

  private:
    void Begin(Member& m);
    void Settle(Member& m);
    float time_ = 0;
    int cheeringCount_ = 0;
};
