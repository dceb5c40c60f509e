#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The tabbed shop's preview model: shows, per slot, the object of the worn piece.
class ShopDressup : public Component {
  public:
    std::vector<Ref<SceneObject>> hairList, makeupList, topList, skirtList, heelList;
    // The piece shown per slot; -1 (none) until the first check, so a worn piece 0 shows too.
    int hairCurrent = -1, makeupCurrent = -1, topCurrent = -1, skirtCurrent = -1, heelCurrent = -1;

    void Start() override { CheckApparel(); }
    void Update() override { CheckApparel(); }
    void CheckApparel();

  private:
    void Follow(int saved, int& current, std::vector<Ref<SceneObject>>& list, const char* name);
    std::vector<std::string> warned_;
};
