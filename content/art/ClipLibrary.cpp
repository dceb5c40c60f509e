#include "content/art/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {

using Pose = ClipLibrary::Pose;
using Clip = ClipLibrary::Clip;
using B = HumanBone;

constexpr float kPi = 3.14159265f;
constexpr float kDeg = 180.f / kPi;

// Conventions, for a figure facing +Z with its left on -X: a negative turn about X swings a
// hanging limb forward (and bends an elbow), a positive one bends a knee or bows the head and
// spine; about Z a positive turn lifts the right arm out sideways, a negative one the left.

float Wave(float t, float cycles, float phase = 0) {
    return std::sin(2 * kPi * (cycles * t + phase));
}
float Smooth(float a, float b, float t) {
    t = std::clamp((t - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
float Length(Vector3 v) {
    return std::sqrt(Vector3::Dot(v, v));
}
float LegLength(const HumanoidRig& rig) {
    float l = Length(rig.RestPosition(B::LeftLowerLeg)) + Length(rig.RestPosition(B::LeftFoot));
    return l > 0.05f ? l : 0.9f;
}

// Arms hanging a little away from the body.
void ArmsDown(Pose& p, float out = 6) {
    p[B::LeftUpperArm].z -= out;
    p[B::RightUpperArm].z += out;
}
// A hand on the hip: the arm out to the side, the elbow bent back in.
void HandOnHip(Pose& p, bool left) {
    const float s = left ? -1.f : 1.f;
    (left ? p[B::LeftUpperArm] : p[B::RightUpperArm]) += Vector3{10, 0, s * 40};
    (left ? p[B::LeftLowerArm] : p[B::RightLowerArm]) += Vector3{-20, 0, -s * 95};
}
void Breathe(Pose& p, float t, float cycles = 1, float amount = 1.5f) {
    p[B::Chest].x -= amount * Wave(t, cycles);
    p[B::Neck].x += 0.5f * amount * Wave(t, cycles);
}
// Sitting on a chair: thighs forward, shins down.
void Seated(Pose& p) {
    p.hips.y -= 0.45f;
    p.hips.z -= 0.05f;
    p[B::LeftUpperLeg].x -= 88;
    p[B::RightUpperLeg].x -= 88;
    p[B::LeftLowerLeg].x += 88;
    p[B::RightLowerLeg].x += 88;
}

// A gait: each leg is down for `stance` of the stride, its foot travelling back under the hips at
// `speed`, then swings forward with the knee bent. Arms swing against the legs.
struct Gait {
    float speed;        // units per second
    float passSeconds;  // the state's length
    float strides;      // full strides (left and right step) per pass
    float stance;       // share of a stride each foot is down; at most half, one foot at a time
    float knee;         // the swinging knee's bend, degrees
    float armSwing;     // degrees
    float elbow;        // degrees, bent forward
    float hipSway;      // degrees about Z, the strut's roll
    float hipTwist;     // degrees about Y
    float bob;          // units
    float lean;         // degrees forward
};

// The thigh's turn about X and the knee's bend for a leg at phase u (0..1 through its stride,
// touching down at 0).
void Leg(float u, float reach, float knee, float& thigh, float& bend, float stance) {
    if (u < stance) {
        // Down: the foot goes straight back from `reach` ahead to `reach` behind, steadily.
        const float z = reach * (1 - 2 * u / stance);
        thigh = -std::asin(std::clamp(z, -1.f, 1.f)) * kDeg;
        bend = 0;
    } else {
        // Up: from behind to ahead, leaving and landing with the stance's own pace, so the foot
        // lifts off and comes down without a scuff (it reaches past the landing and comes back).
        const float s = (u - stance) / (1 - stance);
        const float r = std::clamp(reach, -0.99f, 0.99f);
        const float a = std::asin(r) * kDeg;
        const float pace = 2 * r / stance / std::sqrt(1 - r * r) * kDeg * (1 - stance);
        const float s2 = s * s, s3 = s2 * s;
        thigh = a * (2 * s3 - 3 * s2 + 1) + pace * (s3 - 2 * s2 + s) - a * (-2 * s3 + 3 * s2) +
                pace * (s3 - s2);
        bend = knee * std::sin(kPi * s);
    }
}

Clip GaitClip(Gait g) {
    return [g](const HumanoidRig& rig, float t) {
        Pose p;
        const float leg = LegLength(rig);
        const float strideSeconds = g.passSeconds / g.strides;
        // How far ahead of the hips the foot lands, as a share of the leg.
        const float reach = 0.5f * g.speed * strideSeconds * g.stance / leg;
        const float u = std::fmod(t * g.strides, 1.f);
        const float v = std::fmod(u + 0.5f, 1.f);
        float lt, lk, rt, rk;
        Leg(u, reach, g.knee, lt, lk, g.stance);
        Leg(v, reach, g.knee, rt, rk, g.stance);
        p[B::LeftUpperLeg].x = lt;
        p[B::LeftLowerLeg].x = lk;
        p[B::RightUpperLeg].x = rt;
        p[B::RightLowerLeg].x = rk;
        // 1 with the left leg fully forward, -1 with the right: the arms swing against the legs.
        const float most = std::max(1.f, std::asin(std::clamp(reach, 0.f, 1.f)) * kDeg);
        const float swing = std::clamp(0.5f * (rt - lt) / most, -1.f, 1.f);
        p[B::LeftUpperArm] = {g.armSwing * swing, 0, -8};
        p[B::RightUpperArm] = {-g.armSwing * swing, 0, 8};
        p[B::LeftLowerArm].x = -g.elbow;
        p[B::RightLowerArm].x = -g.elbow;
        p[B::Hips] = {0, g.hipTwist * swing, g.hipSway * swing};
        // The legs turn back against the hips' roll and twist, so the feet stay in their lines.
        p[B::LeftUpperLeg].y = p[B::RightUpperLeg].y = -g.hipTwist * swing;
        p[B::LeftUpperLeg].z = p[B::RightUpperLeg].z = -g.hipSway * swing;
        p[B::Spine] = {g.lean, -g.hipTwist * swing, -0.5f * g.hipSway * swing};
        p[B::Chest].y = -0.5f * g.hipTwist * swing;
        p[B::Head].z = 0.3f * g.hipSway * swing;
        // The hips ride on the leg that is down, so its foot stays on the floor; in the air
        // between steps they rise a little.
        const float land = std::asin(std::clamp(reach, -1.f, 1.f));
        const float landDrop = leg * (1 - std::cos(land));
        float drop = -1;
        if (u < g.stance) drop = std::max(drop, leg * (1 - std::cos(lt / kDeg)));
        if (v < g.stance) drop = std::max(drop, leg * (1 - std::cos(rt / kDeg)));
        if (drop < 0) {
            const float s = (std::fmod(u, 0.5f) - g.stance) / std::max(1e-3f, 0.5f - g.stance);
            drop = landDrop - g.bob * std::sin(kPi * std::clamp(s, 0.f, 1.f));
        }
        p.hips.y = -drop;
        // A swinging foot coming down ahead must not go through the floor: bend its knee more
        // while the hips ride low.
        const float thigh = Length(rig.RestPosition(B::LeftLowerLeg));
        const float shin = std::max(0.05f, Length(rig.RestPosition(B::LeftFoot)));
        auto clear = [&](float phase, float hip, float& bend) {
            const float up = (phase - g.stance) / (1 - g.stance);
            const float lift = 0.05f * std::sqrt(std::max(0.f, std::sin(kPi * up)));
            const float c = (leg - drop - lift - thigh * std::cos(hip / kDeg)) / shin;
            if (c < 1) bend = std::max(bend, std::acos(std::max(c, -1.f)) * kDeg - hip);
        };
        if (u >= g.stance) clear(u, lt, p[B::LeftLowerLeg].x);
        if (v >= g.stance) clear(v, rt, p[B::RightLowerLeg].x);
        // Each sole stays near flat.
        p[B::LeftFoot].x = -0.5f * (lt + p[B::LeftLowerLeg].x);
        p[B::RightFoot].x = -0.5f * (rt + p[B::RightLowerLeg].x);
        return p;
    };
}

// --- standing and events ---

Pose Idle(const HumanoidRig&, float t) {
    Pose p;
    ArmsDown(p);
    Breathe(p, t);
    p[B::Hips].z = 1.5f * Wave(t, 1);
    p[B::Spine].z = -1.f * Wave(t, 1);
    p.hips.x = 0.01f * Wave(t, 1);
    return p;
}

// Weight on one leg, a hand on the hip, waiting for the event to start.
Pose EventIdle(const HumanoidRig&, float t) {
    Pose p;
    p[B::Hips].z = 6 + 2 * Wave(t, 1);
    p[B::Spine].z = -5 - 1.5f * Wave(t, 1);
    p[B::Chest].z = -2;
    p[B::LeftUpperLeg].z = -6;
    p[B::RightUpperLeg] = {-4, 0, 2};
    p[B::RightLowerLeg].x = 8;
    HandOnHip(p, true);
    p[B::RightUpperArm].z = 10;
    p[B::RightLowerArm].x = -10;
    p[B::Head] = {-3, 8 * Wave(t, 1, 0.25f) * 0.3f, 4};
    Breathe(p, t);
    return p;
}

// The runway pose: a hand on the hip, the other behind the head, the hip cocked.
Pose PoseClip(const HumanoidRig&, float t) {
    Pose p;
    p[B::Hips] = {0, 10, 9 + 1.5f * Wave(t, 1)};
    p[B::Spine].z = -7;
    p[B::Chest] = {-4, -8, -3};
    p[B::LeftUpperLeg].z = -8;
    p[B::RightUpperLeg] = {-12, 15, 3};
    p[B::RightLowerLeg].x = 14;
    HandOnHip(p, true);
    p[B::RightUpperArm] = {-20, 0, 150};
    p[B::RightLowerArm] = {-110, 0, 0};
    p[B::Head] = {-6, -10, 6 + 2 * Wave(t, 1)};
    Breathe(p, t);
    return p;
}

// Both arms high, hips bouncing on every beat.
Pose DanceClip(float beats, float arms, float bounce, float t) {
    Pose p;
    const float beat = Wave(t, beats);
    const float half = Wave(t, beats / 2);
    p.hips.y = -bounce * (0.5f + 0.5f * std::cos(2 * kPi * beats * t));
    p.hips.x = 0.05f * half;
    p[B::Hips].z = 10 * half;
    p[B::Spine].z = -6 * half;
    p[B::Chest] = {-4, 10 * half, -4 * half};
    p[B::Head] = {-5 + 4 * beat, 0, 6 * half};
    p[B::LeftUpperArm] = {-10, 0, -arms - 15 * half};
    p[B::RightUpperArm] = {-10, 0, arms - 15 * half};
    p[B::LeftLowerArm] = {-30 - 20 * beat, 0, 0};
    p[B::RightLowerArm] = {-30 + 20 * beat, 0, 0};
    const float knee = 12 * (0.5f + 0.5f * std::cos(2 * kPi * beats * t));
    p[B::LeftUpperLeg] = {-knee, 0, -5};
    p[B::RightUpperLeg] = {-knee, 0, 5};
    p[B::LeftLowerLeg].x = 2 * knee;
    p[B::RightLowerLeg].x = 2 * knee;
    p[B::LeftFoot].x = -knee;
    p[B::RightFoot].x = -knee;
    return p;
}

// Out of step: arms flailing at odd moments, a stumble to the side, a slump at the end.
Pose DanceBad(float t, bool loop) {
    Pose p;
    const float flail = loop ? Wave(t, 3) : Wave(t, 3.3f) * (1 - Smooth(0.75f, 1, t));
    const float slump = loop ? 0.f : Smooth(0.7f, 1, t);
    p[B::LeftUpperArm] = {-30 * flail, 0, -20 - 40 * std::max(0.f, flail)};
    p[B::RightUpperArm] = {30 * flail, 0, 25 + 30 * std::max(0.f, -flail)};
    p[B::LeftLowerArm].x = -40;
    p[B::RightLowerArm].x = -25;
    const float stumble = std::sin(kPi * Smooth(0.35f, 0.65f, t));
    p.hips.x = 0.12f * stumble;
    p[B::Hips].z = -8 * stumble;
    p[B::Spine] = {10 * slump, 0, 6 * stumble};
    p[B::Chest].x = 8 * slump;
    p[B::Head] = {20 * slump, 0, 8 * stumble};
    p[B::LeftUpperLeg] = {-20 * stumble, 0, -10 * stumble};
    p[B::LeftLowerLeg].x = 30 * stumble;
    p[B::RightUpperLeg].z = 4;
    return p;
}

// The microphone in the right hand at the mouth, the left arm out to the audience.
Pose SingGood(const HumanoidRig&, float t) {
    Pose p;
    const float sway = Wave(t, 1);
    p[B::Hips].z = 4 * sway;
    p[B::Spine] = {-3, 0, -3 * sway};
    p[B::Chest].x = -5 - 2 * Wave(t, 2);
    p[B::Head] = {-10 - 4 * Wave(t, 2), 0, 5 * sway};
    p[B::RightUpperArm] = {-40, -20, 20};
    p[B::RightLowerArm] = {-120, 0, 0};
    p[B::LeftUpperArm] = {-50 - 10 * Wave(t, 2), 0, -60 - 15 * sway};
    p[B::LeftLowerArm].x = -15;
    p[B::LeftUpperLeg].z = -4;
    p[B::RightUpperLeg] = {-6, 0, 4};
    return p;
}

// Off key: shoulders drop, the microphone sinks, the head goes down.
Pose SingBad(const HumanoidRig&, float t) {
    Pose p;
    const float s = Smooth(0, 0.5f, t);
    p[B::Spine].x = 8 * s;
    p[B::Chest].x = 6 * s;
    p[B::Head] = {10 + 15 * s, 6 * Wave(t, 1.5f), 0};
    p[B::RightUpperArm] = {-40 + 25 * s, -15, 15};
    p[B::RightLowerArm].x = -120 + 50 * s;
    ArmsDown(p, 4);
    p[B::LeftUpperLeg].z = -3;
    return p;
}

// A confident photo pose, held with a slow shift of weight.
Pose PoseGood(const HumanoidRig& rig, float t) {
    Pose p = PoseClip(rig, t);
    p[B::Hips].z += 4;
    p[B::Head].x -= 4;
    p[B::Chest].x -= 3 * Wave(t, 1);
    return p;
}

// Stiff and unsure: knees in, arms crossed over the chest, head low, a nervous shuffle.
Pose PoseBad(const HumanoidRig&, float t) {
    Pose p;
    const float s = Smooth(0, 0.4f, t);
    p[B::LeftUpperArm] = {-45 * s, 30 * s, -10};
    p[B::RightUpperArm] = {-45 * s, -30 * s, 10};
    p[B::LeftLowerArm] = {-100 * s, 0, 0};
    p[B::RightLowerArm] = {-95 * s, 0, 0};
    p[B::LeftUpperLeg] = {-5 * s, 0, 5 * s};
    p[B::RightUpperLeg] = {-5 * s, 0, -5 * s};
    p[B::LeftLowerLeg].x = 10 * s;
    p[B::RightLowerLeg].x = 10 * s;
    p[B::Spine].x = 10 * s;
    p[B::Head] = {18 * s, 10 * Wave(t, 2) * s, 0};
    p.hips.y = -0.02f * s;
    p.hips.x = 0.02f * Wave(t, 2) * s;
    return p;
}

// The ending won: arms thrown up in a V, a hop on the beat.
Pose EndGood(const HumanoidRig&, float t) {
    Pose p;
    const float hop = std::fabs(Wave(t, 2));
    p.hips.y = 0.05f * hop;
    p[B::LeftUpperArm] = {-20, 0, -150};
    p[B::RightUpperArm] = {-20, 0, 150};
    p[B::LeftLowerArm].x = -15 * hop;
    p[B::RightLowerArm].x = -15 * hop;
    p[B::Chest].x = -8;
    p[B::Head].x = -12;
    p[B::LeftUpperLeg].x = -10 * (1 - hop);
    p[B::LeftLowerLeg].x = 20 * (1 - hop);
    p[B::RightUpperLeg].x = -10 * (1 - hop);
    p[B::RightLowerLeg].x = 20 * (1 - hop);
    return p;
}

// The ending lost: he slumps, head down, arms hanging.
Pose EndBad(const HumanoidRig&, float t) {
    Pose p;
    const float s = Smooth(0, 0.5f, t);
    ArmsDown(p, 3);
    p[B::LeftUpperArm].x = 5 * s;
    p[B::RightUpperArm].x = 5 * s;
    p[B::Spine].x = 10 * s;
    p[B::Chest].x = 10 * s;
    p[B::Neck].x = 10 * s;
    p[B::Head].x = 25 * s;
    p[B::LeftUpperLeg].x = -5 * s;
    p[B::LeftLowerLeg].x = 10 * s;
    p.hips.y = -0.03f * s;
    return p;
}

// Crying: bent forward, the head down in his hands, shoulders shaking with the sobs.
Pose Cry(const HumanoidRig&, float t) {
    Pose p;
    const float sob = Wave(t, 6);
    p[B::Spine].x = 14;
    p[B::Chest].x = 12 + 3 * sob;
    p[B::Neck].x = 15;
    p[B::Head] = {30 + 4 * sob, 6 * Wave(t, 1), 0};
    p[B::LeftUpperArm] = {-35 + 2 * sob, 25, -10};
    p[B::RightUpperArm] = {-35 + 2 * sob, -25, 10};
    p[B::LeftLowerArm].x = -125;
    p[B::RightLowerArm].x = -125;
    p[B::LeftUpperLeg].x = -8;
    p[B::RightUpperLeg].x = -8;
    p[B::LeftLowerLeg].x = 16;
    p[B::RightLowerLeg].x = 16;
    p.hips.y = -0.03f;
    return p;
}

// Bumped into: the knees buckle, the arms fly out for balance, the body tips back and rocks
// from side to side, and he finds his feet again ready to run. The feet stay on the floor: the
// hips go down only as far as the bent legs take them.
Pose Fall(const HumanoidRig& rig, float t) {
    Pose p;
    const float hit = Smooth(0, 0.12f, t) * (1 - Smooth(0.55f, 0.95f, t));
    const float rock = Wave(t, 1.5f) * (1 - Smooth(0.45f, 0.9f, t));
    // The knees give, the left more than the right; the shins come back under the hips and the
    // soles stay flat.
    const float left = 32 * hit * (1 + 0.15f * rock), right = 26 * hit * (1 - 0.15f * rock);
    // The thighs turn back against the hips' own tip, roll and twist (below), so the legs bend
    // from straight down and the feet stay where they are.
    const Vector3 hips{-4 * hit, 4 * rock * hit, 6 * rock * hit};
    p[B::LeftUpperLeg] = {-left - hips.x, -hips.y, -4 * hit - hips.z};
    p[B::RightUpperLeg] = {-right - hips.x, -hips.y, 4 * hit - hips.z};
    p[B::LeftLowerLeg].x = 1.8f * left;
    p[B::RightLowerLeg].x = 1.8f * right;
    p[B::LeftFoot] = {-0.8f * left, 0, 3 * hit};
    p[B::RightFoot] = {-0.8f * right, 0, -3 * hit};
    const float thigh = Length(rig.RestPosition(B::LeftLowerLeg));
    const float shin = Length(rig.RestPosition(B::LeftFoot));
    // The straighter leg carries him: the hips sit at its height.
    auto height = [&](float bend) {
        return thigh * std::cos(bend / kDeg) + shin * std::cos(0.8f * bend / kDeg);
    };
    const float rest = thigh + shin;
    p.hips.y = -(rest - std::max(height(left), height(right)));
    p.hips.z = -0.07f * hit;
    p.hips.x = 0.04f * rock * hit;
    // Tipped back by the bump, rocking to the sides; the head keeps looking ahead.
    p[B::Hips] = hips;
    p[B::Spine] = {-10 * hit, -3 * rock * hit, -5 * rock * hit};
    p[B::Chest] = {-7 * hit, -2 * rock * hit, -3 * rock * hit};
    p[B::Neck] = {6 * hit, 0, 2 * rock * hit};
    p[B::Head] = {12 * hit, 5 * rock * hit, 4 * rock * hit};
    // Arms thrown out wide and a little forward, waving as he rocks.
    p[B::LeftUpperArm] = {-25 * hit, 10 * hit, -(60 + 15 * rock) * hit};
    p[B::RightUpperArm] = {-25 * hit, -10 * hit, (60 - 15 * rock) * hit};
    p[B::LeftLowerArm] = {-35 * hit, 0, -8 * hit};
    p[B::RightLowerArm] = {-30 * hit, 0, 8 * hit};
    p[B::LeftHand] = {12 * hit, 0, -10 * hit};
    p[B::RightHand] = {12 * hit, 0, 10 * hit};
    return p;
}

// --- the judges ---

Pose Sit(const HumanoidRig&, float t) {
    Pose p;
    Seated(p);
    // Forearms resting on the desk.
    p[B::LeftUpperArm] = {-30, 0, -8};
    p[B::RightUpperArm] = {-30, 0, 8};
    p[B::LeftLowerArm].x = -60;
    p[B::RightLowerArm].x = -60;
    Breathe(p, t);
    p[B::Head].y = 10 * Wave(t, 1);
    return p;
}

// Holding the score card up in front of the face with both hands.
Pose HoldScore(const HumanoidRig&, float t) {
    Pose p;
    Seated(p);
    p[B::LeftUpperArm] = {-95, 22, 0};
    p[B::RightUpperArm] = {-95, -22, 0};
    p[B::LeftLowerArm].x = -35;
    p[B::RightLowerArm].x = -35;
    p[B::Chest].x = -3;
    p[B::Head].z = 3 * Wave(t, 1);
    Breathe(p, t);
    return p;
}

// Clapping in front of the chest: the arms come in until the hands meet, twice a second.
void Clap(Pose& p, float t, float claps, float lift) {
    const float open = 0.5f + 0.5f * std::cos(2 * kPi * claps * t);  // 0: hands together
    p[B::LeftUpperArm] = {-lift, 26 - 26 * open, -6 * open};
    p[B::RightUpperArm] = {-lift, -26 + 26 * open, 6 * open};
    p[B::LeftLowerArm] = {-55, 0, 0};
    p[B::RightLowerArm] = {-55, 0, 0};
}

Pose SitClap(const HumanoidRig&, float t) {
    Pose p;
    Seated(p);
    Clap(p, t, 3, 40);
    p[B::Head].x = -5;
    return p;
}

Pose StandClap(const HumanoidRig&, float t) {
    Pose p;
    Clap(p, t, 3, 55);
    p.hips.y = -0.02f * (0.5f + 0.5f * std::cos(2 * kPi * 3 * t));
    p[B::Chest].x = -4;
    p[B::Head].x = -8;
    return p;
}

// --- the photographer ---

// Camera held at the chest in both hands.
Pose CameraAtChest(const HumanoidRig&, float t) {
    Pose p;
    p[B::LeftUpperArm] = {-15, 20, -5};
    p[B::RightUpperArm] = {-15, -20, 5};
    p[B::LeftLowerArm].x = -90;
    p[B::RightLowerArm].x = -90;
    Breathe(p, t);
    return p;
}

// Up to the eye, a crouch into the shot, the click, and back down.
Pose Shoot(const HumanoidRig& rig, float t) {
    Pose p = CameraAtChest(rig, t);
    const float up = Smooth(0, 0.3f, t) * (1 - Smooth(0.75f, 1, t));
    const float click = std::sin(kPi * Smooth(0.35f, 0.55f, t));
    p[B::LeftUpperArm] += Vector3{-60 * up, 0, -10 * up};
    p[B::RightUpperArm] += Vector3{-60 * up, 0, 10 * up};
    p[B::LeftLowerArm].x -= 30 * up;
    p[B::RightLowerArm].x -= 30 * up;
    p[B::RightHand].x = 10 * click;
    p[B::Spine].x = 12 * up;
    p[B::Head].x = 8 * up;
    p.hips.y = -0.08f * up;
    p[B::LeftUpperLeg].x = -20 * up;
    p[B::LeftLowerLeg].x = 35 * up;
    p[B::RightUpperLeg].x = -10 * up;
    p[B::RightLowerLeg].x = 20 * up;
    return p;
}

// --- the home model, in front of the mirror ---

Pose HomeIdle(const HumanoidRig& rig, float t) {
    Pose p = Idle(rig, t);
    p[B::Head].y = 6 * Wave(t, 1, 0.25f);
    return p;
}

// Dressed: hips swaying, a hand on the hip, showing the look off.
Pose HomeDressed(const HumanoidRig& rig, float t) {
    Pose p = EventIdle(rig, t);
    p[B::Hips].z += 4 * Wave(t, 1);
    p[B::Hips].y = 10 * Wave(t, 1);
    return p;
}

// A move that settles into a pose, held there and breathing, for states that loop.
Clip Held(Pose (*settle)(const HumanoidRig&, float)) {
    return [settle](const HumanoidRig& rig, float t) {
        Pose p = settle(rig, 1);
        Breathe(p, t);
        return p;
    };
}

struct Entry {
    const char* name;
    Clip clip;
};

const std::unordered_map<std::string, Clip>& Table() {
    static const std::unordered_map<std::string, Clip> table = [] {
        // The run's pass (0.8 s) holds two strides: about five steps a second at full speed.
        const Gait maleRun{ClipLibrary::kRunSpeed, 0.8f, 2, 0.36f, 95, 40, 80, 2, 6, 0.05f, 8};
        // The strut: longer contact, less arm, the hips rolling and twisting.
        const Gait dragRun{ClipLibrary::kRunSpeed, 0.8f, 2, 0.4f, 80, 18, 25, 4, 10, 0.03f, 3};
        // The walker's brisk stride: two to a pass, one foot landing as the other lifts.
        const Gait walk{ClipLibrary::kWalkSpeed, 0.8f, 2, 0.5f, 55, 22, 20, 4, 6, 0.015f, 2};
        std::unordered_map<std::string, Clip> t;
        for (Entry& e : std::vector<Entry>{
                 {"Idle", Idle},
                 // The posing figures hold still in their stand, so the pose rig alone shapes them.
                 {"Stand", [](const HumanoidRig&, float) { return Pose{}; }},
                 {"MaleRun", GaitClip(maleRun)},
                 {"DragRun", GaitClip(dragRun)},
                 {"Walk", GaitClip(walk)},
                 {"Fall", Fall},
                 {"EventIdle", EventIdle},
                 {"Pose", PoseClip},
                 {"Dance", [](const HumanoidRig&, float t) { return DanceClip(6, 150, 0.06f, t); }},
                 {"EventDanceGood",
                  [](const HumanoidRig&, float t) { return DanceClip(6, 135, 0.08f, t); }},
                 {"EventDanceBad", [](const HumanoidRig&, float t) { return DanceBad(t, false); }},
                 // The rival's bad moves loop: the flailing without the slump, and the others
                 // held where they settle.
                 {"EventRival/EventDanceBad",
                  [](const HumanoidRig&, float t) { return DanceBad(t, true); }},
                 {"EventRival/EventSingBad", Held(SingBad)},
                 {"EventRival/EventPoseBad", Held(PoseBad)},
                 {"EventRival/EventEndBad", Held(EndBad)},
                 {"EventSingGood", SingGood},
                 {"EventSingBad", SingBad},
                 {"EventPoseGood", PoseGood},
                 {"EventPoseBad", PoseBad},
                 {"EventEndGood", EndGood},
                 {"EventEndBad", EndBad},
                 {"Cry", Cry},
                 {"Sit", Sit},
                 {"Hold Score", HoldScore},
                 {"Sit Clap", SitClap},
                 {"Stand Clap", StandClap},
                 {"Shoot", Shoot},
                 {"Photographer/Idle", CameraAtChest},
                 {"Dressup/Idle", HomeIdle},
                 {"Dressup/EventIdle", HomeDressed},
             })
            t.emplace(e.name, std::move(e.clip));
        return t;
    }();
    return table;
}

}  // namespace

Clip ClipLibrary::Find(std::string_view controller, std::string_view state) {
    const auto& table = Table();
    auto it = table.find(std::string(controller) + "/" + std::string(state));
    if (it == table.end()) it = table.find(std::string(state));
    return it == table.end() ? Clip{} : it->second;
}

std::vector<std::string> ClipLibrary::Attach(AnimatorController& controller) {
    std::vector<std::string> missing;
    for (const AnimatorState& s : controller.states()) {
        AnimatorState* state = controller.FindState(s.name);
        Clip clip = Find(controller.name, state->name);
        if (!clip) {
            missing.push_back(state->name);
            Log::Warning("Animation: no clip for state '" + state->name + "' of controller '" +
                         controller.name + "'; the figure holds still in it");
            continue;
        }
        state->motion = MotionOf(std::move(clip), std::move(state->motion));
    }
    return missing;
}

ClipLibrary::Motion ClipLibrary::MotionOf(Clip clip, Motion withoutRig) {
    return [clip = std::move(clip), withoutRig = std::move(withoutRig)](Animator& a, float t,
                                                                        float w) {
        if (HumanoidRig* rig = RigOf(a)) {
            Apply(*rig, clip(*rig, t), w);
        } else if (withoutRig) {
            withoutRig(a, t, w);
        }
    };
}

HumanoidRig* ClipLibrary::RigOf(Animator& animator) {
    return animator.FindRig();
}

void ClipLibrary::Apply(const HumanoidRig& rig, const Pose& pose, float weight) {
    if (!(weight > 0)) return;
    weight = std::min(weight, 1.f);
    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        const auto role = static_cast<HumanBone>(i);
        Transform* bone = rig.Bone(role);
        if (!bone) continue;
        const Quaternion target = rig.TurnedRest(role, pose.turn[i]);
        bone->SetLocalRotation(
            weight >= 1 ? target : Quaternion::Slerp(bone->localRotation(), target, weight));
    }
    if (Transform* hips = rig.Bone(HumanBone::Hips)) {
        const Vector3 target = rig.RestPosition(HumanBone::Hips) + pose.hips;
        hips->SetLocalPosition(Vector3::Lerp(hips->localPosition(), target, weight));
    }
}
