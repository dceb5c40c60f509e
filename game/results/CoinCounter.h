#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// A balance label the win screen can set without knowing where it is: every counter registers
// on its first frame and leaves the list when it is destroyed.
class CoinCounter : public Component {
  public:
    // Every counter that has had its first frame and is not yet destroyed, in order of
    // registration.
    static inline std::vector<Ref<CoinCounter>> current;
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState() { current.clear(); }

    Ref<Text> coinText;

    void Start() override;
    void OnDestroy() override;

    // Sets every registered counter's label to value.
    static void UpdateCoinsDirty(int value);
    void DirtyUpdateText(int value);
};
