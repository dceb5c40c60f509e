#pragma once
// Small builders for the scenes' user interface: a screen canvas with its event system, panels
// that fill their parent, images, labels and buttons, in the colours of content/Palette.h. Each
// object is named as the field that refers to it, so scripts and tools find it by that name.
#include <functional>
#include <string>

#include "content/Palette.h"
#include "game/state/Item.h"
#include "platform/core/Math.h"

class SceneObject;
class RectTransform;
class Button;
class Text;
class Image;

namespace UiKit {
// A root canvas at the reference resolution, which stays whole on the screen at every shape
// (Expand): top and bottom anchors then hold at the screen's edges on a long phone and a tablet.
SceneObject* ScreenCanvas(const std::string& name, int sortingOrder = 0);
// The scene's one event system, which turns the pointer into presses and clicks.
SceneObject* Events();
// A panel that fills its parent (a transparent image, so it can catch taps when asked).
SceneObject* Panel(SceneObject* parent, const std::string& name, bool catchesTaps = false);
// A rectangle at an anchored position, in canvas units.
RectTransform* Box(SceneObject* parent, const std::string& name, Vector2 anchoredPosition,
                   Vector2 size);
// The buttons' tap sound, which every button plays first (scene files name it "tap").
void PlayTap();
Button* MakeButton(SceneObject* parent, const std::string& name, Vector2 anchoredPosition,
                   Vector2 size, const std::string& caption, std::function<void()> onClick);
Text* Label(SceneObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
            const std::string& text, int fontSize);
// A sprite at an anchored position, in canvas units; it lets taps through unless `catchesTaps`.
Image* Picture(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
               const std::string& sprite, Color color, bool catchesTaps = false);
// Shows the game's one currency picture on `image`: the cut gem the runway's gems are, from the
// model pictures, in the gem's colour (its own sprite stays what is drawn without the pictures).
Image* Currency(Image* image);
// A centred label that lets taps through, in the caption face unless `font` names another
// (empty: the body face).
Text* Caption(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
              const std::string& text, int fontSize, Color color,
              const std::string& font = "caption");
// Gives a caption its rim (Palette::RimFor its colour), as wide as a twentieth of its letters:
// it then reads over the stage, the runway or a card alike.
void Outline(Text* text);
// Keeps an element where the reference layout puts it, measured from a point of its parent
// (anchor (0.5, 1) the top edge's middle, (0, 1) the top-left corner, (0.5, 0) the bottom...)
// instead of its centre: on a longer or a wider screen it stays that far from that edge. It must
// be anchored at the parent's middle (as Box makes it) when called; `reference` is the parent's
// size in the reference layout (the screen's, for a panel that fills it).
void Pin(RectTransform* rect, Vector2 anchor, Vector2 reference = {1125, 2436});
inline const Vector2 kTopEdge{0.5f, 1};
inline const Vector2 kBottomEdge{0.5f, 0};
inline const Vector2 kTopLeft{0, 1};
// Shows a catalogue piece on a picture of a scene file's entry: a plate (the shop tints it to show
// the piece locked or worn) in the catalogue's sprite for the piece, and on its child pieceColour
// the piece's model in the piece's colour, as he wears it (the sprite filled with the colour
// where the icon atlas lacks the model).
void ShowPiece(Image* plate, Item slot, int piece);
}  // namespace UiKit
