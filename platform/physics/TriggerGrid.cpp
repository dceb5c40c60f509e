/*
 * Files colliders under the grid cells their bounding spheres cover and answers which of them may
 * be near a given sphere. Refresh recomputes the bounds and, when the cells differ, takes the
 * collider out with Unfile and puts it back with File; Query then reads those cells. They share
 * the filing and placement records kept in each collider, which must go on naming the cells it is
 * really in.
 */
#include "platform/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace {
// Cell indices stay within +-2^20 (2,000 km at 2 m a cell), so three fit one 64-bit key.
constexpr int kCellLimit = 1 << 20;
// Bounds are widened by this much when filed and queried, so rounding can never lose a pair
// that the exact test would find touching.
constexpr float kMargin = 1e-3f;

// Radius before scaling. A box uses half its diagonal, so no turn takes a corner outside.
float LocalRadius(const Collider& col) {
    switch (col.shape()) {
        case Collider::Shape::Sphere:
            return static_cast<const SphereCollider&>(col).radius;
        case Collider::Shape::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(col);
            return std::max(cc.radius, cc.height * 0.5f);
        }
        case Collider::Shape::Box:
            return static_cast<const BoxCollider&>(col).size.Magnitude() * 0.5f;
    }
    return 0;
}
}  // namespace

// The largest absolute axis scale stretches the radius, so uneven or mirrored scale cannot shrink
// it: 0.5 at scale (1, -3, 2) gives 1.5.
TriggerGrid::Sphere TriggerGrid::BoundsOf(const Collider& col) {
    const Transform& t = col.transform();
    const Vector3 s = t.lossyScale();
    const float m = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return {t.TransformPoint(col.center), LocalRadius(col) * m};
}

bool TriggerGrid::CellsOf(const Sphere& s, int lo[3], int hi[3]) {
    const float c[3] = {s.c.x, s.c.y, s.c.z};
    for (int i = 0; i < 3; ++i) {
        // Worked in double, as far out a float's steps are wider than the margin. A sphere at 0
        // with radius 1 runs from floor(-1.001 / 2) = -1 to floor(1.001 / 2) = 0, two cells.
        const double a = std::floor((static_cast<double>(c[i]) - s.r - kMargin) / kCellSize);
        const double b = std::floor((static_cast<double>(c[i]) + s.r + kMargin) / kCellSize);
        // Written so that a NaN fails too.
        if (!(a >= -kCellLimit && b < kCellLimit && b - a < kMaxSpan)) return false;
        lo[i] = static_cast<int>(a);
        hi[i] = static_cast<int>(b);
    }
    return true;
}

// Adding 2^20 makes an index non-negative: -2^20 becomes 0 and 2^20 - 1 becomes 2^21 - 1, which
// just fills 21 bits.
uint64_t TriggerGrid::Key(int x, int y, int z) {
    auto part = [](int v) {
        return static_cast<uint64_t>(v + kCellLimit) & ((uint64_t{1} << 21) - 1);
    };
    return part(x) << 42 | part(y) << 21 | part(z);
}

template <class F>
void TriggerGrid::ForEachCell(const int lo[3], const int hi[3], F&& f) {
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z) f(Key(x, y, z));
}

void TriggerGrid::Refresh(Collider* c) {
    Filing& f = c->filing_;
    if (!f.transform) f.transform = &c->transform();
    const Transform& t = *f.transform;
    const float shapeKey = ShapeKey(*c);
    const bool sameShape = f.filed && f.center == c->center && f.shapeKey == shapeKey;
    const Transform* parent = t.parent();
    const unsigned long parentVersion = parent ? parent->worldVersion() : 0;
    const unsigned long version = t.worldVersion();
    // The bounds still hold, so only the parent and place records are renewed for the next
    // comparison.
    if (sameShape && f.worldVersion == version) {
        f.parent = parent;
        f.parentVersion = parentVersion;
        f.placeVersion = t.placeVersion();
        return;
    }
    Placement& p = c->placement_;
    const Sphere bounds = BoundsOf(*c);
    int lo[3], hi[3];
    const bool fits = CellsOf(bounds, lo, hi);
    const bool sameCells =
        f.filed && fits && !p.large && std::equal(lo, lo + 3, p.lo) && std::equal(hi, hi + 3, p.hi);
    // Unfile finds the old cells through the placement, so it must run before the new ones
    // overwrite it.
    if (!sameCells) {
        Unfile(c);
        p.large = !fits;
        std::copy(lo, lo + 3, p.lo);
        std::copy(hi, hi + 3, p.hi);
        File(c);
    }
    p.bounds = bounds;
    f.worldVersion = version;
    f.parent = parent;
    f.parentVersion = parentVersion;
    f.placeVersion = t.placeVersion();
    f.center = c->center;
    f.shapeKey = shapeKey;
}

void TriggerGrid::Remove(Collider* c) {
    Unfile(c);
}

void TriggerGrid::File(Collider* c) {
    const Placement& p = c->placement_;
    if (p.large)
        large_.push_back(c);
    else
        ForEachCell(p.lo, p.hi, [&](uint64_t key) { cells_[key].push_back(c); });
    c->filing_.filed = true;
}

void TriggerGrid::Unfile(Collider* c) {
    Filing& f = c->filing_;
    const Placement& p = c->placement_;
    if (!f.filed) return;
    // Fills the gap with the last entry, so nothing shifts but the order is not kept.
    auto drop = [c](std::vector<Collider*>& v) {
        auto it = std::find(v.begin(), v.end(), c);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    };
    if (p.large) {
        drop(large_);
    } else {
        ForEachCell(p.lo, p.hi, [&](uint64_t key) {
            auto it = cells_.find(key);
            if (it == cells_.end()) return;
            drop(it->second);
            // Erasing emptied cells keeps cells_.size() the number in use, which Query compares
            // with.
            if (it->second.empty()) cells_.erase(it);
        });
    }
    f.filed = false;
}

void TriggerGrid::Query(const Sphere& s, std::vector<Collider*>& out) {
    // A new stamp makes all earlier marks stale at once, so a collider met in several cells is
    // appended once without any clearing.
    ++stamp_;
    auto take = [&](Collider* c) {
        if (c->placement_.queryStamp == stamp_) return;
        c->placement_.queryStamp = stamp_;
        out.push_back(c);
    };
    for (Collider* c : large_) take(c);
    int lo[3], hi[3];
    const bool fits = CellsOf(s, lo, hi);
    if (!fits ||
        static_cast<size_t>(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1) >
            cells_.size()) {
        // A query too large for the grid (or not finite) may be near anything; one that covers
        // more cells than are in use is quicker to answer from them all.
        for (auto& [key, cell] : cells_)
            for (Collider* c : cell) take(c);
        return;
    }
    // Uses find, not operator[], so a query never adds empty cells.
    ForEachCell(lo, hi, [&](uint64_t key) {
        auto it = cells_.find(key);
        if (it == cells_.end()) return;
        for (Collider* c : it->second) take(c);
    });
}
