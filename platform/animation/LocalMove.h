#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SceneObject;

// Moves its object's local position in a straight line to a target over a time, then calls its
// landing function. It steps in Update, so it moves only while its object is shown, on scaled
// time unless ignoreTimeScale is set.
//
// The start is wherever the object stands on the move's first step, not where it stood when the
// move was asked for: whoever starts a move may still place the object in the same frame.
//
//     LocalMove::Begin(icon, target, 0.4f, [] { /* landed */ });
class LocalMove : public Component {
  public:
    bool ignoreTimeScale = false;

    // Starts a move on obj, adding the component when obj has none. A move already running on
    // obj is replaced without its landing function. A time of zero or less (or not a number)
    // lands on the first step.
    static LocalMove* Begin(SceneObject& obj, Vector3 target, float time,
                            std::function<void()> onArrive = {});

    // Stops where it is, without the landing function.
    void Cancel();
    bool moving() const { return moving_; }
    Vector3 target() const { return target_; }

    void Update() override;

  private:
    Vector3 from_{};
    Vector3 target_{};
    float time_ = 0;
    float elapsed_ = 0;
    bool moving_ = false;
    bool started_ = false;  // from_ is taken
    std::function<void()> onArrive_;
};
