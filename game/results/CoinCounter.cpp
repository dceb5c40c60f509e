#include "game/results/CoinCounter.h"

#include <algorithm>
#include <string>

#include "platform/ui/Text.h"

void CoinCounter::Start() {
    current.emplace_back(this);
}

void CoinCounter::OnDestroy() {
    // Entries of counters already gone read empty; they go too.
    std::erase_if(current, [this](const Ref<CoinCounter>& c) { return !c || c.get() == this; });
}

void CoinCounter::UpdateCoinsDirty(int value) {
    // A copy: a label's owner may go while the list is walked.
    const std::vector<Ref<CoinCounter>> counters = current;
    for (const Ref<CoinCounter>& c : counters)
        if (CoinCounter* counter = c.get()) counter->DirtyUpdateText(value);
}

void CoinCounter::DirtyUpdateText(int value) {
    if (Text* label = coinText.get()) label->text = std::to_string(value);
}
