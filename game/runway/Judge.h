#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Animator;
class Text;

// One judge at the runway's end: holds up a score board and claps, sitting or standing.
class Judge : public Component {
  public:
    Ref<Animator> anim;
    Ref<Text> scoreText;
    // Hidden until the judges hold up their scores.
    Ref<SceneObject> scoreBoard;

    void OnSetScoreBoard(const std::string& score);
    void AnimateHoldScore();
    void AnimateClapSitting();
    void AnimateClapStanding();
    void DelayedScoreDisable();
};
