/*
 * Makes interface objects in layers: Box creates a placed rectangle, Picture, Label and MakeButton
 * add their components to one, and Caption dresses a Label. Each builder returns the component or
 * object it made so that callers can restyle it afterwards. Buttons share one sound player for the
 * scene, found by name, and ShowPiece repaints an existing entry from the loaded catalogue.
 */
#include "content/UiKit.h"

#include <algorithm>

#include "content/runway/ApparelCatalogue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UiKit {

using Palette::kInk;
using Palette::kPink;
using Palette::kWhite;

SceneObject* ScreenCanvas(const std::string& name, int sortingOrder) {
    SceneObject* canvas = SceneObject::Create(name);
    auto* c = canvas->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    return canvas;
}

SceneObject* Events() {
    SceneObject* obj = SceneObject::Create("EventSystem");
    obj->AddComponent<EventSystem>();
    return obj;
}

SceneObject* Panel(SceneObject* parent, const std::string& name, bool catchesTaps) {
    SceneObject* panel = SceneObject::Create(name, &parent->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    if (catchesTaps) {
        auto* image = panel->AddComponent<Image>();
        image->color = Palette::kClear;
    }
    return panel;
}

RectTransform* Box(SceneObject* parent, const std::string& name, Vector2 anchoredPosition,
                   Vector2 size) {
    SceneObject* obj = SceneObject::Create(name, &parent->transform());
    auto* rect = obj->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

// The scene's player of the buttons' tap, made at the first tap of a scene; a one-shot, so taps
// in quick succession overlap rather than cut each other, and the game's own effects player is
// never touched.
void PlayTap() {
    // With no engine running the tap is simply silent.
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    // The name is what keeps this to one player: later taps find the object made by the first.
    SceneObject* player = engine->Find("uiTapSound");
    if (!player) {
        player = engine->CreateObject("uiTapSound");
        auto* source = player->AddComponent<AudioSource>();
        // Otherwise the new player could sound the clip by itself on top of the one-shot below.
        source->playOnAwake = false;
        source->clip = AudioClip::Create("tap", 0.34f);
    }
    if (auto* source = player->GetComponent<AudioSource>()) source->PlayOneShot(source->clip);
}

Button* MakeButton(SceneObject* parent, const std::string& name, Vector2 anchoredPosition,
                   Vector2 size, const std::string& caption, std::function<void()> onClick) {
    RectTransform* rect = Box(parent, name, anchoredPosition, size);
    SceneObject& obj = rect->gameObject();
    obj.AddComponent<Image>()->color = Palette::kPink;
    auto* button = obj.AddComponent<Button>();
    // Registered before the caller's action, so the sound is requested before that action can
    // change the scene; a button without an action still makes it.
    button->onClick.AddListener(PlayTap);
    if (onClick) button->onClick.AddListener(std::move(onClick));
    if (!caption.empty()) {
        Text* label = Label(&obj, "caption", {0, 0}, size, caption, 64);
        label->alignment = Text::Alignment::MiddleCenter;
        // The label covers the whole button and would otherwise take its taps.
        label->raycastTarget = false;
        Outline(label);
    }
    return button;
}

Text* Label(SceneObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
            const std::string& text, int fontSize) {
    RectTransform* rect = Box(parent, name, anchoredPosition, size);
    auto* label = rect->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

Image* Picture(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
               const std::string& sprite, Color color, bool catchesTaps) {
    auto* image = Box(parent, name, at, size)->gameObject().AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = catchesTaps;
    return image;
}

Image* Currency(Image* image) {
    image->overrideSprite = "icon:PickupGem";
    image->color = Palette::kGem;
    return image;
}

Text* Caption(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
              const std::string& text, int fontSize, Color color, const std::string& font) {
    Text* label = Label(parent, name, at, size, text, fontSize);
    label->alignment = Text::Alignment::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    label->font = font;
    // Comes after the colour and size are set, because the rim is worked out from both.
    Outline(label);
    return label;
}

// The rim is computed once, at the call; if the text's colour or size changes later, this must be
// called again.
void Outline(Text* text) {
    text->outlineColor = Palette::RimFor(text->color);
    // Size 64 gives a rim of 3.2; below size 40 the minimum of 2 applies.
    text->outlineWidth = std::max(2.f, static_cast<float>(text->fontSize) * 0.05f);
}

void Pin(RectTransform* rect, Vector2 anchor, Vector2 reference) {
    // Read before the anchors move, since the sum below needs the offset from the parent's centre.
    // A second call would subtract the edge's distance again.
    const Vector2 at = rect->anchoredPosition();
    rect->SetAnchors(anchor, anchor);
    // Subtracts the anchor's own distance from the centre. With the top edge and a height of 2436,
    // y 1100 becomes 1100 - 1218 = -118; on a parent 2600 tall the element then sits at 1182,
    // still 118 below the top.
    rect->SetAnchoredPosition(
        {at.x - (anchor.x - 0.5f) * reference.x, at.y - (anchor.y - 0.5f) * reference.y});
}

void ShowPiece(Image* plate, Item slot, int piece) {
    // Read in place: a shop shows every piece, and a copy of the slot's data each would cost its
    // load more than the rest of the entry.
    const int s = static_cast<int>(slot);
    // An unknown slot leaves this null, and an unknown piece leaves p null below; either way the
    // entry falls back to a circle and pink.
    const std::vector<ApparelCatalogue::Piece>* pieces =
        s >= 0 && s < kItemCount ? &ApparelCatalogue::Loaded().pieces[s] : nullptr;
    const ApparelCatalogue::Piece* p =
        pieces && piece >= 0 && piece < static_cast<int>(pieces->size())
            ? &(*pieces)[static_cast<size_t>(piece)]
            : nullptr;
    const std::string sprite = p ? p->sprite : "circle";
    // Only the plate's sprite changes; its colour is left as the caller set it.
    plate->sprite = sprite;
    Transform* colour = plate->transform().Find("pieceColour");
    Image* model = colour ? colour->gameObject().GetComponent<Image>() : nullptr;
    // An entry without a pieceColour child, or whose child has no Image, shows the plate alone.
    if (!model) return;
    model->sprite = sprite;
    model->color = p ? p->color : Color(kPink);
    model->overrideSprite = ApparelCatalogue::IconSprite(slot, piece);
}

}  // namespace UiKit
