#include "game/events/EventDance.h"

#include <string>
#include <utility>
#include <vector>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/events/EventPanelKit.h"
#include "content/events/EventPanels.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The dance-off: a half-dial in the lower half of the screen, green where a tap wins and red
// where it loses, a needle sweeping over it, and a big button under it. The 3D stage with the
// player and his rival stays in view above.
namespace {

// The button sits under the dial's card, flush with it; the card covers the HUD's event caption
// for the button. The whole meter lies below the dancers' feet, the two of them in full view.
// The dial's lower half (its disc's, never drawn) ends just above the screen's foot.
constexpr float kDialY = -810;  // the dial's centre, where the needle turns
constexpr float kButtonY = kDialY - 225;
constexpr float kDialSize = 800;  // outer diameter of the half-dial
constexpr float kFaceSize = 490;  // the dark face inside the coloured ring
constexpr Palette::PaletteColor kWindow = Palette::kGreen;
constexpr Color kLosing{0.93f, 0.2f, 0.3f, 1};
constexpr Palette::PaletteColor kFace = Palette::kPlum;
using Palette::kGold;
using Palette::kPink;
using Palette::kWhite;

// A half disc about the dial's centre: a full disc of which only the upper half is drawn, from
// `origin` round over the top.
Image* HalfDisc(SceneObject* parent, const std::string& name, float size, Color color, int origin,
                bool clockwise) {
    Image* image = UiKit::Picture(parent, name, {0, kDialY}, {size, size}, "disc", color);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial180;
    image->fillOrigin = origin;
    image->fillClockwise = clockwise;
    return image;
}

// Up big, settle, and gone after 1.2 s: before the panel hides (1.5 s after the tap), so a
// later showing of the panel does not bring an old verdict back.
AnimationCurve VerdictPop() {
    AnimationCurve c;
    c.AddKey(0, 0);
    c.AddKey(0.15f, 1.3f);
    c.AddKey(0.3f, 1);
    c.AddKey(1.0f, 1);
    c.AddKey(1.2f, 0);
    return c;
}

SceneObject* VerdictPopUp(SceneObject* panel, const std::string& name, Color color,
                          std::vector<std::string> texts) {
    // Stamped over the dial, whose needle has stopped by then.
    Text* label = UiKit::Caption(panel, name, {0, kDialY + 220}, {1050, 260}, "", 150, color);
    return EventPanelKit::PopUp(label->gameObject(), label, std::move(texts), VerdictPop(), 1.2f);
}

}  // namespace

SceneObject* EventPanels::Dance(SceneObject& canvas) {
    SceneObject* panel = UiKit::Panel(&canvas, "eventDance");
    // Hidden before the meter is added: it prepares its window only when the player arrives.
    panel->SetActive(false);

    // A card behind the dial so it reads over any stage.
    UiKit::Picture(panel, "dialCard", {0, kDialY + 170}, {1020, 580}, "roundedLarge",
                   Palette::kNight.WithAlpha(0.82f));
    // The hint on the card, under the dial's flat edge, where nothing of the stage is behind it.
    Text* hint = UiKit::Label(panel, "hint", {0, kDialY - 72}, {1000, 90},
                              "Stop the needle in the green!", 60);
    hint->alignment = Text::Alignment::MiddleCenter;
    hint->color = kWhite;
    hint->raycastTarget = false;

    // The ring: green all round, the red zones painted over it from each end, the face inside.
    Image* dial = HalfDisc(panel, "launcherImage", kDialSize, kWindow, Image::Origin360Left, true);
    Image* redLeft = HalfDisc(panel, "redFillLeft", kDialSize, kLosing, Image::Origin360Left, true);
    Image* redRight =
        HalfDisc(panel, "redFillRight", kDialSize, kLosing, Image::Origin360Right, false);
    HalfDisc(panel, "dialFace", kFaceSize, kFace, Image::Origin360Left, true);
    // The dial's flat edge.
    UiKit::Picture(panel, "dialBase", {0, kDialY - 12}, {kDialSize + 40, 24}, "pill", kGold);

    // The needle stands on the dial's centre and turns about its foot.
    Image* needleImage =
        UiKit::Picture(panel, "needlePointerTransform", {0, kDialY}, {30, 380}, "pill", kWhite);
    RectTransform* needle = needleImage->gameObject().GetComponent<RectTransform>();
    needle->SetPivot({0.5f, 0});
    needle->SetAnchoredPosition({0, kDialY});
    UiKit::Picture(&needle->gameObject(), "needleTip", {0, 175}, {54, 54}, "disc", kPink);
    UiKit::Picture(panel, "needleHub", {0, kDialY}, {110, 110}, "disc", kGold);

    Button* button =
        UiKit::MakeButton(panel, "eventButton", {0, kButtonY}, {680, 210}, "Dance!", {});
    button->gameObject().GetComponent<Image>()->sprite = "pill";
    if (Transform* t = button->transform().Find("caption")) {
        if (auto* caption = t->gameObject().GetComponent<Text>()) {
            caption->font = "caption";
            caption->fontSize = 120;
            caption->color = kWhite;
        }
    }

    SceneObject* celebration = VerdictPopUp(panel, "celebrationPopUp", kGold,
                                            {"Perfect!", "Fierce!", "Slay!", "Flawless!"});
    SceneObject* failed =
        VerdictPopUp(panel, "failedPopUp", kLosing, {"Missed!", "Off beat!", "Oops!"});

    auto* dance = panel->AddComponent<EventDance>();
    dance->needlePointerTransform = needle;
    dance->eventButton = button;
    dance->launcherImage = dial;
    dance->redFillLeft = redLeft;
    dance->redFillRight = redRight;
    dance->celebrationPopUp = celebration;
    dance->failedPopUp = failed;
    Ref<EventDance> meter = dance;
    button->onClick.AddListener([meter] {
        if (EventDance* m = meter.get()) m->TapLauncher();
    });
    // The meter holds to the foot of the screen: on a longer phone the stage above only grows.
    for (Transform* child : panel->transform().children())
        if (auto* rect = child->gameObject().GetComponent<RectTransform>())
            UiKit::Pin(rect, UiKit::kBottomEdge);
    return panel;
}
