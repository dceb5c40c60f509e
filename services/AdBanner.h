#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/AdMediationService.h"

class Engine;
class Image;
class Text;

// The local ad network's banner: a strip across the bottom (or top) centre of the screen on a
// canvas of its own, just below the full-screen advertisement, kept across scene loads. It is
// made hidden; Show and Hide switch its object.
class AdBanner : public Component {
  public:
    static constexpr int kSortingOrder = 31000;
    // A standard 320 x 50 banner across the width of the reference layout.
    static constexpr float kHeight = 176;

    std::string adUnitId;
    std::map<std::string, std::string> extraParameters;

    static AdBanner* Create(Engine& engine, const std::string& adUnitId, BannerPosition position);

    void Show();
    void Hide();
    bool shown() const;
    void SetBackgroundColor(Color c);
    Image* background() const { return background_.get(); }
    Text* label() const { return label_.get(); }

  private:
    Ref<Image> background_;
    Ref<Text> label_;
};
