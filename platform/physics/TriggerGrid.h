#pragma once
// The physics world's broad phase for trigger volumes; not for game code.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

class Collider;
class Transform;

// Colliders without a physics body, filed under the cells of a uniform grid that their bounding
// spheres cover, so each moving body is tested against what is near it instead of against every
// collider, and colliders without a body are never tested against each other (they cannot
// touch). A collider's bounds are worked out again only when its transform or its shape changed
// since, and it is filed again only when they leave its cells. A turn alone leaves the bounding
// sphere of a shape centred on its object where it was, so a spinning pick-up costs a step a
// few compares of numbers in two cache lines (its collider's and its transform's), and its
// world pose is not even brought up to date for it. One too large for the grid, or too far out,
// sits on a list that every query returns.
class TriggerGrid {
  public:
    // Metres: about a pick-up and the player across, so a query sees a handful of cells.
    static constexpr float kCellSize = 2.f;
    // Wider than this many cells along an axis goes on the large list.
    static constexpr int kMaxSpan = 8;

    struct Sphere {
        Vector3 c;
        float r;
    };
    // The collider's world bounding sphere.
    static Sphere BoundsOf(const Collider& c);

    // Files the collider, or files it again if it moved or changed shape since.
    void Update(Collider* c) {
        if (!Unmoved(*c)) Refresh(c);
    }
    void Remove(Collider* c);
    // Appends every filed collider whose cells meet the sphere's, and every large one, each once;
    // in no particular order.
    void Query(const Sphere& s, std::vector<Collider*>& out);

    // What the grid keeps on each collider it files, in two parts: what every step compares
    // (kept in the collider beside the fields it is compared with), and what only a re-filing
    // or a query near it reads.
    struct Filing {
        // The collider's transform, kept here so a step need not read the component's start.
        const Transform* transform = nullptr;
        // What the bounds were made from: the world pose, or (for a shape centred on its object,
        // which no turn of its own moves) the parent's pose and the local place and scale.
        const Transform* parent = nullptr;
        unsigned long parentVersion = 0;
        unsigned long worldVersion = 0;
        uint32_t placeVersion = 0;
        bool filed = false;
        Vector3 center{};
        float shapeKey = 0;  // what the local radius is made from, see ShapeKey
    };
    struct Placement {
        bool large = false;
        int lo[3]{}, hi[3]{};  // cells covered, inclusive
        Sphere bounds{};
        unsigned long queryStamp = 0;  // seen by the current query
    };

  private:
    // Update's common case, made inline (in Collider.h, where the shapes are known): filed, and
    // neither its shape nor its bounds can have changed since.
    static bool Unmoved(const Collider& c);
    // The one number the local radius is made from (in Collider.h too).
    static float ShapeKey(const Collider& c);
    void Refresh(Collider* c);
    static bool CellsOf(const Sphere& s, int lo[3], int hi[3]);
    static uint64_t Key(int x, int y, int z);
    void File(Collider* c);
    void Unfile(Collider* c);
    template <class F>
    void ForEachCell(const int lo[3], const int hi[3], F&& f);

    std::unordered_map<uint64_t, std::vector<Collider*>> cells_;
    std::vector<Collider*> large_;
    unsigned long stamp_ = 0;
};
