/*
 * Finds the body a collider belongs to, enters and removes colliders in their engine's physics
 * world, and decides whether two volumes overlap. The overlap test first brings each side into
 * world space: a box as an oriented box, a sphere or capsule as a line segment with a radius. The
 * pair of kinds then picks the method: separating axes for two boxes, segment to box distance for
 * a mixed pair, segment to segment distance for two round ones. Volumes that just touch count as
 * overlapping.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* Collider::attachedRigidbody() const {
    unsigned long version = engine().structureVersion_;
    // A null body is a cached answer too, so colliders without one also skip the walk until the
    // version moves on.
    if (cachedVersion_ == version) return cachedBody_;
    cachedBody_ = nullptr;
    // Starts at the collider's own object and stops at the first body found, so the nearest one
    // wins over those higher up.
    for (Transform* t = &transform(); t && !cachedBody_; t = t->parent())
        cachedBody_ = t->gameObject().GetComponent<Rigidbody>();
    cachedVersion_ = version;
    return cachedBody_;
}

void Collider::Awake() {
    PhysicsWorld::Of(engine()).RegisterCollider(this);
}
// The world holds raw pointers to its colliders, so this one has to leave before it is freed.
void Collider::OnDestroy() {
    PhysicsWorld::Of(engine()).UnregisterCollider(this);
}

namespace {
// All points within r of the line from a to b; a sphere has a equal to b.
struct Segment {
    Vector3 a, b;
    float r;
};
// The axes are unit length and the scale is already in the half sizes, so a dot product with an
// axis gives a world distance.
struct Obb {
    Vector3 c;
    Vector3 axis[3];
    Vector3 half;
};

// Mirrored objects have negative scales, which would otherwise turn radii and half sizes negative.
Vector3 AbsScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

// Takes spheres and capsules only: whatever is not a sphere is cast to a capsule.
Segment AsSegment(const Collider& col) {
    const Transform& t = col.transform();
    Vector3 s = AbsScale(t);
    if (col.shape() == Collider::Shape::Sphere) {
        auto& sc = static_cast<const SphereCollider&>(col);
        Vector3 c = t.TransformPoint(sc.center);
        return {c, c, sc.radius * std::max({s.x, s.y, s.z})};
    }
    auto& cc = static_cast<const CapsuleCollider&>(col);
    int d = std::clamp(cc.direction, 0, 2);
    float axisScale = d == 0 ? s.x : d == 1 ? s.y : s.z;
    float radScale = d == 0 ? std::max(s.y, s.z) : d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = cc.radius * radScale;
    // The height includes both round caps. Radius 0.5 and height 2 at scale 1 leave 0.5 on each
    // side of the centre; a capsule shorter than its own width becomes a sphere.
    float halfLine = std::max(0.f, cc.height * axisScale * 0.5f - r);
    Vector3 dir = d == 0 ? t.right() : d == 1 ? t.up() : t.forward();
    Vector3 c = t.TransformPoint(cc.center);
    return {c - dir * halfLine, c + dir * halfLine, r};
}

Obb AsObb(const BoxCollider& box) {
    const Transform& t = box.transform();
    Vector3 s = AbsScale(t);
    Quaternion q = t.rotation();
    return {t.TransformPoint(box.center),
            {q * Vector3{1, 0, 0}, q * Vector3{0, 1, 0}, q * Vector3{0, 0, 1}},
            {box.size.x * s.x * 0.5f, box.size.y * s.y * 0.5f, box.size.z * s.z * 0.5f}};
}

// Squared distance between the closest points p1 + d1 * s and p2 + d2 * t, with s and t held
// within 0 to 1. Segments of almost no length are handled as points first, as their squared length
// is a divisor below.
float SegmentSegmentDist2(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) return r.SqrMagnitude();
    if (a <= eps) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have no single closest pair and a denominator near zero, so s
            // starts at 0 and t is worked out from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            // Once t is held at an end of the second segment, the earlier s no longer fits and is
            // found again for that end point.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// Adds up the squares of how far the point sticks out past each pair of faces; inside the box that
// is 0. With half sizes of 1, a point at (3, 2, 0) in the box's axes gives 4 + 1 = 5.
float PointObbDist2(Vector3 p, const Obb& o) {
    Vector3 d = p - o.c;
    float dist2 = 0;
    const float h[3] = {o.half.x, o.half.y, o.half.z};
    for (int i = 0; i < 3; ++i) {
        float v = Vector3::Dot(d, o.axis[i]);
        float excess = std::abs(v) - h[i];
        if (excess > 0) dist2 += excess * excess;
    }
    return dist2;
}

// Distance from a segment to a box is convex along the segment: a ternary search finds it.
float SegmentObbDist2(Vector3 a, Vector3 b, const Obb& o) {
    float lo = 0, hi = 1;
    // Each round keeps two thirds of the range, so 40 rounds narrow it to about a ten-millionth of
    // the segment.
    for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (PointObbDist2(a + (b - a) * m1, o) < PointObbDist2(a + (b - a) * m2, o))
            hi = m2;
        else
            lo = m1;
    }
    return PointObbDist2(a + (b - a) * ((lo + hi) / 2), o);
}

// Two boxes are apart exactly when some axis separates their projections. The candidates are the
// three face directions of each box and the nine cross products of their edges; one gap is enough
// to return false.
bool ObbObb(const Obb& A, const Obb& B) {
    const float ha[3] = {A.half.x, A.half.y, A.half.z};
    const float hb[3] = {B.half.x, B.half.y, B.half.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(A.axis[i], B.axis[j]);
            // Parallel edges give a cross product near zero, where rounding alone could look like
            // a gap; the small addition prevents that.
            AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;
        }
    Vector3 d = B.c - A.c;
    float t[3] = {Vector3::Dot(d, A.axis[0]), Vector3::Dot(d, A.axis[1]),
                  Vector3::Dot(d, A.axis[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
        if (std::abs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Tests the axis A.axis[i] × B.axis[j], written out in A's axes. It is not normalised,
            // which is fine because both sides of the comparison carry the same factor.
            int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
            float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    return true;
}
}  // namespace

bool CollidersOverlap(const Collider& a, const Collider& b) {
    using S = Collider::Shape;
    bool aBox = a.shape() == S::Box, bBox = b.shape() == S::Box;
    if (aBox && bBox)
        return ObbObb(AsObb(static_cast<const BoxCollider&>(a)),
                      AsObb(static_cast<const BoxCollider&>(b)));
    if (aBox || bBox) {
        const auto& box = static_cast<const BoxCollider&>(aBox ? a : b);
        Segment s = AsSegment(aBox ? b : a);
        const Obb obb = AsObb(box);
        const float rr = s.r * s.r;
        // The search below settles every case; most are plain from the segment's middle and
        // ends, and answered there with a margin far wider than the search's own error. No
        // point of the segment is nearer the box than its middle less half its length.
        // Nor nearer than the gap, along each of the box's axes, between the box and the span
        // the segment covers along that axis.
        float gap2 = 0;
        const float h[3] = {obb.half.x, obb.half.y, obb.half.z};
        for (int i = 0; i < 3; ++i) {
            const float u = Vector3::Dot(s.a - obb.c, obb.axis[i]);
            const float v = Vector3::Dot(s.b - obb.c, obb.axis[i]);
            // A span from 3 to 5 against a half size of 1 leaves a gap of 2; spans that reach the
            // box give 0.
            const float gap = std::max({std::min(u, v) - h[i], -h[i] - std::max(u, v), 0.f});
            gap2 += gap * gap;
        }
        if (gap2 > rr * 1.002f + 1e-6f) return false;
        const Vector3 mid = (s.a + s.b) * 0.5f;
        const float half = (s.b - s.a).Magnitude() * 0.5f;
        const float toMid = std::sqrt(PointObbDist2(mid, obb));
        if (toMid - half > s.r * 1.001f + 1e-5f) return false;
        // Slightly under the squared radius, so borderline cases go on to the search instead of
        // being accepted here.
        const float within = rr * 0.999f;
        if (toMid * toMid <= within || PointObbDist2(s.a, obb) <= within ||
            PointObbDist2(s.b, obb) <= within)
            return true;
        return SegmentObbDist2(s.a, s.b, obb) <= rr;
    }
    Segment sa = AsSegment(a), sb = AsSegment(b);
    // Here rr is the plain sum of the radii, squared only in the comparison, unlike the squared
    // radius in the box branch.
    float rr = sa.r + sb.r;
    return SegmentSegmentDist2(sa.a, sa.b, sb.a, sb.b) <= rr * rr;
}
