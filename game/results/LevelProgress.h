#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Text;

// The five-dot bar of the player's place in the current group of five levels, with the group's
// level numbers over the dots.
class LevelProgress : public Component {
  public:
    Ref<Image> progressDots;
    Ref<Text> level1;
    Ref<Text> level2;
    Ref<Text> level3;
    Ref<Text> level4;
    Ref<Text> level5;
    int level = 0;      // the current level's place in its group of five
    bool busy = false;  // a fill animation runs

    // The fill at the first place past a group's start, and one more place's worth.
    static constexpr float kFirstDotFill = 0.135f;
    static constexpr float kDotStep = 0.2f;
    static constexpr float kNextProgressSeconds = 0.14f;

    void Awake() override;

    void SetProgress(int lvl);
    // The bar fills to the next dot (the whole bar after a group's fifth level).
    void NextProgress();
};
