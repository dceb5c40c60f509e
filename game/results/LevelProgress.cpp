#include "game/results/LevelProgress.h"

#include <cstdint>
#include <string>

#include "game/state/GameData.h"
#include "game/tween/EventTween.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LevelProgress::Awake() {
    const int32_t current = GameData::level;
    SetProgress(current);
    // Wide enough that the labels of the last groups of the range do not wrap.
    const int64_t l = current;
    const int64_t base = (l >= 0 ? l / 5 : (l - 4) / 5) * 5;  // floor, also below zero
    Ref<Text>* labels[] = {&level1, &level2, &level3, &level4, &level5};
    for (int i = 0; i < 5; ++i)
        if (Text* t = labels[i]->get()) t->text = std::to_string(base + i + 1);
}

void LevelProgress::SetProgress(int lvl) {
    level = lvl % 5;
    Image* dots = progressDots.get();
    if (!dots) return;
    if (level == 0)
        dots->SetFillAmount(0);
    else if (level > 0)
        dots->SetFillAmount(static_cast<float>(level - 1) * kDotStep + kFirstDotFill);
    // A place below zero (a negative level) leaves the bar as it is.
}

void LevelProgress::NextProgress() {
    if (busy) return;
    Image* dots = progressDots.get();
    if (!dots) {
        Log::Warning("LevelProgress: no progressDots to fill");
        return;
    }
    const float to = level > 3 ? 1.f : static_cast<float>(level) * kDotStep + kFirstDotFill;
    Ref<LevelProgress> self(this);
    Ref<Image> bar(dots);
    EventTween::Create()
        ->SetEase(Ease::OutQuad)
        .SetTime(kNextProgressSeconds)
        .SetStart(dots->fillAmount())
        .SetEnd(to)
        .SetOnUpdate([bar](float v, float) {
            if (bar) bar->SetFillAmount(v);
        })
        .SetOnComplete([self] {
            if (self) self->busy = false;
        });
    busy = true;
}
