#pragma once
#include <initializer_list>
#include <vector>

// One key of an animation curve: the value at a time and the slopes arriving at it (inTangent)
// and leaving it (outTangent). An infinite tangent makes the segment it touches a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A float over time, authored as keys with tangents. Between two keys the value follows the cubic
// Hermite spline given by their values and tangents; before the first key and after the last the
// curve holds the end values. Designers' curves (eases, shapes, spawn profiles) all use this.
class AnimationCurve {
  public:
    // Sorted by time; Evaluate relies on it. Edit through AddKey, or re-sort after editing.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);
    explicit AnimationCurve(std::vector<Keyframe> k);

    // No keys: 0. One key: its value everywhere.
    float Evaluate(float t) const;

    // Inserts in time order (after keys with the same time); returns the new key's index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    int length() const { return static_cast<int>(keys.size()); }
    void SortKeys();

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1 (and everywhere else).
    static AnimationCurve Constant(float t0, float t1, float value);
};
