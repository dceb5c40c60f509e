#include "render/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "render/ui/GlyphAtlas.h"
#include "render/ui/IconAtlas.h"
#include "render/ui/UiBatch.h"

namespace {

using Vertex = UiBatch::Vertex;
using Clip = UiBatch::Clip;

// A UI rectangle as drawn: its bottom-left corner on the screen and unit vectors along its width
// and height, so rotated and scaled elements lay out in their own upright pixel space.
struct Frame {
    // The default axes stay in use when a side has no length, so At still gives finite points.
    Vector2 origin, ax{1, 0}, ay{0, 1};
    float w = 0, h = 0;
    float pixelsPerUnit = 1;  // screen pixels per canvas unit of this element
    // x runs along the width and y up the height, both in pixels from the bottom-left corner.
    Vector2 At(float x, float y) const { return origin + ax * x + ay * y; }
};

// Corners (10,20), (10,70), (110,70), (110,20) give w = 100 and h = 50; with a rect 25 units high,
// pixelsPerUnit is 2.
Frame FrameOf(const RectTransform& rt) {
    const auto c = rt.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    Frame f;
    f.origin = {c[0].x, c[0].y};
    const Vector2 ex{c[3].x - c[0].x, c[3].y - c[0].y};
    const Vector2 ey{c[1].x - c[0].x, c[1].y - c[0].y};
    f.w = ex.Magnitude();
    f.h = ey.Magnitude();
    // A side of zero length would divide by zero here.
    if (f.w > 0) f.ax = ex / f.w;
    if (f.h > 0) f.ay = ey / f.h;
    // An element without height has no ratio to measure, so the scale comes from ScreenScale.
    const float unitsHigh = rt.rect().height;
    f.pixelsPerUnit = unitsHigh > 0 ? f.h / unitsHigh : rt.ScreenScale().y;
    return f;
}

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Written as !(v > 0) so that NaN also ends as 0 and never reaches lround. 0.5 gives 127.5, which
// rounds to 128.
uint8_t Byte(float v) {
    if (!(v > 0)) return 0;
    return v >= 1 ? 255 : uint8_t(std::lround(v * 255));
}

// The extra alpha scales only the colour's own alpha; red, green and blue are not premultiplied.
Rgba ToRgba(Color c, float alpha) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)};
}

// The sprites the UI names, drawn from their shape: a plain rectangle, rounded panels with a
// corner radius in canvas units (or half the short side for pills) and discs.
struct SpriteShape {
    UiBatch::Shape shape = UiBatch::Flat;
    // Not read when pill is set: the radius then comes from the drawn size.
    float radiusUnits = 0;
    bool pill = false;
};

// Leaves `out` untouched for an unknown name, so the caller keeps the flat shape it started with.
bool LookUpSprite(const std::string& name, SpriteShape& out) {
    static const std::unordered_map<std::string, SpriteShape> kSprites = {
        {"", {UiBatch::Flat, 0, false}},
        {"square", {UiBatch::Flat, 0, false}},
        {"circle", {UiBatch::Ellipse, 0, false}},
        {"disc", {UiBatch::Ellipse, 0, false}},
        {"rounded", {UiBatch::Rounded, 40, false}},
        {"roundedSmall", {UiBatch::Rounded, 16, false}},
        {"roundedLarge", {UiBatch::Rounded, 80, false}},
        {"panel", {UiBatch::Rounded, 40, false}},
        {"button", {UiBatch::Rounded, 40, false}},
        {"pill", {UiBatch::Rounded, 0, true}},
    };
    auto it = kSprites.find(name);
    if (it == kSprites.end()) return false;
    out = it->second;
    return true;
}

// UTF-8 to code points; a broken sequence reads as U+FFFD (drawn as the face's '?').
std::vector<uint32_t> Decode(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 6, so one. A
        // stray continuation byte such as 0x80 matches no pattern and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the string, before the loop below could
        // read past it.
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a good character right after a broken lead byte is still
            // read. A cut-off E2 82 therefore gives two U+FFFD.
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 for one, two or three extra bytes. C3
        // A9 becomes 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// One object to draw, with the canvas order and the clip it inherited on the way down. drawOrder
// is its place in the tree walk and settles ties between equal sorting orders.
struct Item {
    int sortingOrder = 0;
    int drawOrder = 0;
    SceneObject* obj = nullptr;
    Clip clip;
};

// Whole pixels, held to a range that fits an int: a rectangle thrown far off the screen (or not
// a number at all) must not overflow the conversion.
int Pixel(float v, bool up) {
    // NaN is the one value unequal to itself. It has to go first, as clamp would pass it on to the
    // conversion.
    if (!(v == v)) return 0;
    v = std::clamp(v, -1e7f, 1e7f);
    return int(up ? std::ceil(v) : std::floor(v));
}

// Narrows clip `a` by `r`; an `a` that is off sets no limit. Near edges round down and far edges
// up, so partly covered pixels stay in: x from 10.4 to 30.4 becomes 10 to 31, width 21.
Clip Intersect(const Clip& a, const Rect& r) {
    Clip c;
    c.on = true;
    c.x = Pixel(r.x, false);
    c.y = Pixel(r.y, false);
    int x1 = Pixel(r.xMax(), true), y1 = Pixel(r.yMax(), true);
    if (a.on) {
        c.x = std::max(c.x, a.x);
        c.y = std::max(c.y, a.y);
        x1 = std::min(x1, a.x + a.width);
        y1 = std::min(y1, a.y + a.height);
    }
    // Rectangles that do not meet give a clip of zero size that is still on; off would mean no
    // limit at all.
    c.width = std::max(0, x1 - c.x);
    c.height = std::max(0, y1 - c.y);
    return c;
}

// "icon:A|B|C": the names of the icon atlas' cells to try in turn.
std::vector<std::string> IconNames(const std::string& sprite) {
    std::vector<std::string> names;
    size_t at = 5;  // after "icon:"
    while (at <= sprite.size()) {
        const size_t bar = std::min(sprite.find('|', at), sprite.size());
        if (bar > at) names.push_back(sprite.substr(at, bar - at));
        at = bar + 1;
    }
    return names;
}

}  // namespace

struct UiRenderer::Impl {
    UiBatch batch;
    GlyphAtlas atlas;
    IconAtlas icons;
    bool ready = false;
    // A negative index counts as a face that is not there.
    int bodyFace = -1, captionFace = -1;
    std::set<std::string> reported;  // bad names already logged, so a frame loop logs each once

    // Per frame.
    std::set<const RectTransform*> viewports;
    // Only the keys are looked up: they give a label its caret and keep it drawn while empty.
    std::unordered_map<const Text*, const InputField*> focusedTexts;
    std::vector<Item> items;
    // Lists to draw once the items are done, each with the alpha its object had.
    std::vector<std::pair<const Dropdown*, float>> openLists;
    int screenHeight = 0;

    // insert reports true only for a key not seen before. The "font:" and "sprite:" prefixes keep
    // equal names of the two kinds apart.
    void ReportOnce(const std::string& key, const std::string& line) {
        if (reported.insert(key).second) Log::Warning(line);
    }

    // Matches without regard to case, so "Quicksand-Bold" takes the text face and "Title" the
    // caption face. If the chosen face is missing the other one stands in; the result is negative
    // only when both are.
    int FaceFor(const std::string& name) {
        std::string n;
        // tolower is undefined for negative values, which a plain char can hold, hence the cast.
        for (char ch : name) n += char(std::tolower(static_cast<unsigned char>(ch)));
        int face = bodyFace;
        if (n == "caption" || n == "display" || n == "title" || n.starts_with("cherrybomb")) {
            face = captionFace;
        } else if (!(n.empty() || n == "text" || n == "body" || n.starts_with("quicksand"))) {
            ReportOnce("font:" + name,
                       "Text font '" + name + "' is unknown: the text face is used");
        }
        return face >= 0 ? face : (bodyFace >= 0 ? bodyFace : captionFace);
    }

    // Visits a parent before its children, so children draw over it. `order` is shared by the
    // whole walk, while sortingOrder and clip are copies, so what one branch changes does not
    // reach its siblings.
    void Collect(SceneObject& obj, int sortingOrder, Clip clip, int& order) {
        if (!obj.activeInHierarchy()) return;
        if (auto* c = obj.GetComponent<Canvas>()) {
            // A disabled nested canvas hides its whole subtree, not just itself.
            if (!c->enabled()) return;
            sortingOrder = c->sortingCanvas().sortingOrder;
        }
        // Added before the clip is narrowed: a viewport's own graphics are cut only by the
        // viewports above it, its descendants by this one too.
        items.push_back({sortingOrder, order++, &obj, clip});
        if (auto* rt = obj.GetComponent<RectTransform>(); rt && viewports.count(rt))
            clip = Intersect(clip, rt->GetWorldRect());
        for (size_t i = 0; i < obj.transform().childCount(); ++i)
            Collect(obj.transform().GetChild(i)->gameObject(), sortingOrder, clip, order);
    }

    // Besides the screen position, a vertex carries its offset from the frame's centre and the
    // half size. In a 100 by 50 frame the corner (0, 0) carries (-50, -25) and (50, 25).
    static Vertex At(const Frame& f, float x, float y, Rgba c, UiBatch::Shape shape, float radius) {
        const Vector2 p = f.At(x, y);
        return {p.x, p.y, x - f.w / 2,  y - f.h / 2, c.r,     c.g,
                c.b, c.a, float(shape), f.w / 2,     f.h / 2, radius};
    }

    void Box(const Frame& f, float x0, float y0, float x1, float y1, Rgba c,
             UiBatch::Shape shape = UiBatch::Flat, float radius = 0) {
        // The offsets refer to the whole frame even when the box covers part of it, so a
        // half-filled pill is described as a slice of the full pill and not as a smaller one.
        batch.Quad(At(f, x0, y0, c, shape, radius), At(f, x0, y1, c, shape, radius),
                   At(f, x1, y1, c, shape, radius), At(f, x1, y0, c, shape, radius));
    }

    // The cell of the first name of an "icon:" sprite the atlas holds; none (and a line, once
    // per sprite) when it holds none of them.
    const IconAtlas::Cell* IconFor(const std::string& sprite) {
        for (const std::string& name : IconNames(sprite))
            if (const IconAtlas::Cell* cell = icons.Find(name)) return cell;
        ReportOnce("sprite:" + sprite, "Icon sprite '" + sprite +
                                           "' names no picture of the icon atlas: drawn as " +
                                           "the image's shape");
        return nullptr;
    }

    // How one element's points are made: a shape's (pixels from its centre) or an icon's
    // (its cell of the atlas, the picture's top at the frame's top).
    struct Painter {
        const Frame& f;
        Rgba c;
        UiBatch::Shape shape = UiBatch::Flat;
        float radius = 0;
        const IconAtlas::Cell* cell = nullptr;
        Vertex operator()(float x, float y) const {
            if (!cell) return At(f, x, y, c, shape, radius);
            const Vector2 p = f.At(x, y);
            const float u = cell->u0 + (cell->u1 - cell->u0) * (x / f.w);
            const float v = cell->v0 + (cell->v1 - cell->v0) * (1 - y / f.h);
            return {p.x, p.y, u, v, c.r, c.g, c.b, c.a, float(UiBatch::Icon), 0, 0, 0};
        }
    };

    void Rect(const Painter& paint, float x0, float y0, float x1, float y1) {
        batch.Quad(paint(x0, y0), paint(x0, y1), paint(x1, y1), paint(x1, y0));
    }

    void DrawImage(const Image& image, const Frame& whole, float alpha) {
        const Rgba c = ToRgba(image.color, alpha);
        if (c.a == 0 || whole.w <= 0 || whole.h <= 0) return;
        // The override is what shows; when it cannot be drawn, the image's own sprite is.
        const IconAtlas::Cell* cell = nullptr;
        std::string name = image.sprite;
        if (!image.overrideSprite.empty()) {
            if (!image.overrideSprite.starts_with("icon:") ||
                (cell = IconFor(image.overrideSprite)))
                name = image.overrideSprite;
        }
        if (!cell && name.starts_with("icon:")) {
            cell = IconFor(name);
            if (!cell) name.clear();
        }
        Frame f = whole;
        SpriteShape sprite;
        if (cell) {
            // The pictures keep their proportions, centred in the rectangle.
            const float cellW = (cell->u1 - cell->u0) * float(icons.width());
            const float cellH = (cell->v1 - cell->v0) * float(icons.height());
            const float k = std::min(whole.w / cellW, whole.h / cellH);
            f.w = cellW * k;
            f.h = cellH * k;
            f.origin = whole.At((whole.w - f.w) / 2, (whole.h - f.h) / 2);
        } else if (!LookUpSprite(name, sprite)) {
            ReportOnce("sprite:" + name,
                       "Sprite '" + name + "' is unknown: drawn as a plain rectangle");
        }
        float radius = sprite.pill ? std::min(f.w, f.h) / 2 : sprite.radiusUnits * f.pixelsPerUnit;
        radius = std::min(radius, std::min(f.w, f.h) / 2);
        const Painter paint{f, c, sprite.shape, radius, cell};
        const float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.f;
        if (fill <= 0) return;
        // A full half-turn still covers only half the rectangle.
        if (fill >= 1 && image.fillMethod != Image::FillMethod::Radial180)
            return Rect(paint, 0, 0, f.w, f.h);
        switch (image.fillMethod) {
            case Image::FillMethod::Horizontal:
                if (image.fillOrigin == Image::Right)
                    return Rect(paint, f.w * (1 - fill), 0, f.w, f.h);
                return Rect(paint, 0, 0, f.w * fill, f.h);
            case Image::FillMethod::Vertical:
                if (image.fillOrigin == Image::Top)
                    return Rect(paint, 0, f.h * (1 - fill), f.w, f.h);
                return Rect(paint, 0, 0, f.w, f.h * fill);
            case Image::FillMethod::Radial360:
                return RadialFill(image, paint, fill * 360);
            case Image::FillMethod::Radial180:
                return RadialFill(image, paint, fill * 180);
        }
    }

    // A fan from the centre swept from the origin side: its points lie on the rectangle's edge,
    // at the start, at every corner passed and at the end, so each triangle has a straight rim.
    void RadialFill(const Image& image, const Painter& paint, float sweep) {
        const Frame& f = paint.f;
        static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
        const int origin = std::clamp(image.fillOrigin, 0, 3);
        const float start = kStart[origin];
        const float sign = image.fillClockwise ? -1.f : 1.f;
        auto edgePoint = [&](float t) {
            const float a = (start + sign * t) * std::numbers::pi_v<float> / 180;
            const float dx = std::cos(a), dy = std::sin(a);
            const float s = 0.5f / std::max(std::abs(dx), std::abs(dy));
            return Vector2{(0.5f + dx * s) * f.w, (0.5f + dy * s) * f.h};
        };
        std::vector<float> ts{0};
        for (float corner = 45; corner < sweep; corner += 90) ts.push_back(corner);
        ts.push_back(sweep);
        const Vertex centre = paint(f.w / 2, f.h / 2);
        for (size_t i = 0; i + 1 < ts.size(); ++i) {
            const Vector2 a = edgePoint(ts[i]), b = edgePoint(ts[i + 1]);
            batch.Triangle(centre, paint(a.x, a.y), paint(b.x, b.y));
        }
    }

    // A run of code points from begin up to but not including end; width is in pixels without
    // trailing spaces.
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0;
    };

    // k scales from the atlas's bake size to the wanted size. A prev of 0 means the first
    // character of a line, which has nothing to kern against.
    float Advance(int face, uint32_t prev, uint32_t cp, float k) {
        float a = atlas.Get(face, cp).advance * k;
        if (prev) a += atlas.Kerning(face, prev, cp) * k;
        return a;
    }

    // Trailing spaces are left out so that centred and right-aligned lines are placed by their
    // visible characters.
    float Measure(int face, const std::vector<uint32_t>& cps, size_t b, size_t e, float k) {
        while (e > b && cps[e - 1] == ' ') --e;
        float w = 0;
        for (size_t i = b; i < e; ++i) w += Advance(face, i > b ? cps[i - 1] : 0, cps[i], k);
        return w;
    }

    // Lines broken at spaces to fit the width (a word longer than the line breaks where it
    // must), and at line breaks of the text.
    std::vector<Line> Wrap(int face, const std::vector<uint32_t>& cps, float width, float k) {
        std::vector<Line> lines;
        size_t p0 = 0;
        // Running up to and including the size gives empty text, or text after a final line break,
        // a line of its own: "a\n" makes two lines. DrawText relies on at least one line, and the
        // caret of an empty field sits on it.
        while (p0 <= cps.size()) {
            size_t p1 = p0;
            while (p1 < cps.size() && cps[p1] != '\n') ++p1;
            size_t start = p0;
            while (true) {
                float w = 0;
                size_t lastBreak = SIZE_MAX, i = start;
                for (; i < p1; ++i) {
                    const float adv = Advance(face, i > start ? cps[i - 1] : 0, cps[i], k);
                    if (cps[i] == ' ') lastBreak = i;
                    // Half a pixel of slack absorbs rounding. Spaces may hang over the edge, and
                    // the first character is taken however wide it is, since otherwise the loop
                    // would never advance.
                    if (w + adv > width + 0.5f && i > start && cps[i] != ' ') break;
                    w += adv;
                }
                if (i >= p1) {
                    lines.push_back({start, p1, Measure(face, cps, start, p1, k)});
                    break;
                }
                // With characters 10 pixels wide and a width of 40, "aa bb" overflows at the last
                // b and breaks at the space, leaving "bb" for the next line. Without a usable
                // space the word is cut at i.
                const size_t end = lastBreak != SIZE_MAX && lastBreak > start ? lastBreak : i;
                lines.push_back({start, end, Measure(face, cps, start, end, k)});
                // The spaces at a break belong to neither line; if only spaces were left, no
                // further line is added.
                start = end;
                while (start < p1 && cps[start] == ' ') ++start;
                if (start >= p1) break;
            }
            // Steps over the line break itself.
            p0 = p1 + 1;
        }
        return lines;
    }

    // Lays the label out in its rectangle as its alignment says; lines that do not fit the
    // height are left out (the first always shows). With a caret, a bar after the last character.
    // A dark (or light) rim round every letter, `width` canvas units out, drawn first so the face
    // on top reads over any scene behind it: one copy of the glyphs grown by the rim through
    // their distance field, or, for a rim wider than the field reaches, the glyphs shifted to
    // eight points of a circle (nine copies of every letter's pixels).
    struct Outline {
        Color color{0, 0, 0, 0};
        float width = 0;
    };
    void DrawText(const std::string& text, int fontSize, const std::string& font, Color color,
                  Text::Alignment alignment, const Frame& f, float alpha, bool caret,
                  Outline outline) {
        if (atlas.faceCount() == 0 || f.w <= 0 || f.h <= 0) return;
        const Rgba c = ToRgba(color, alpha);
        if (c.a == 0) return;
        // The rim fades with the face: a label fading out takes its outline with it.
        const Rgba oc = ToRgba(outline.color, alpha * color.a);
        const float rim = outline.width * f.pixelsPerUnit;
        const bool outlined = oc.a > 0 && rim >= 0.25f;
        const int face = FaceFor(font);
        const float size = float(fontSize) * f.pixelsPerUnit;
        if (!(size > 0.5f)) return;
        const float k = size / GlyphAtlas::bakeSize;
        const GlyphAtlas::Metrics& m = atlas.metrics(face);
        const std::vector<uint32_t> cps = Decode(text);
        std::vector<Line> lines = Wrap(face, cps, f.w, k);
        const float lineHeight = m.lineHeight * k, ascent = m.ascent * k, descent = m.descent * k;
        const size_t fits = size_t(std::max(
            1.f, std::floor((f.h - (ascent - descent)) / std::max(lineHeight, 0.001f)) + 1));
        if (lines.size() > fits) lines.resize(fits);
        const float block = float(lines.size() - 1) * lineHeight + (ascent - descent);
        const int column = int(alignment) % 3, row = int(alignment) / 3;  // 0 = left / upper
        const float top = row == 0 ? f.h : row == 1 ? (f.h + block) / 2 : block;
        float penX = 0, baseline = top - ascent;
        struct Placed {
            float x0, y0, x1, y1, u0, v0, u1, v1;
        };
        std::vector<Placed> glyphs;
        glyphs.reserve(cps.size());
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            baseline = top - ascent - float(li) * lineHeight;
            penX = column == 0 ? 0 : column == 1 ? (f.w - line.width) / 2 : f.w - line.width;
            for (size_t i = line.begin; i < line.end; ++i) {
                const uint32_t cp = cps[i];
                if (i > line.begin) penX += atlas.Kerning(face, cps[i - 1], cp) * k;
                const GlyphAtlas::Glyph& g = atlas.Get(face, cp);
                if (g.visible) {
                    const float x0 = penX + g.xoff * k, y1 = baseline - g.yoff * k;
                    const float x1 = x0 + g.width * k, y0 = y1 - g.height * k;
                    glyphs.push_back({x0, y0, x1, y1, g.u0, g.v0, g.u1, g.v1});
                }
                penX += g.advance * k;
            }
        }
        auto emit = [&](const Placed& q, float dx, float dy, const Rgba& tint, float grow = 0) {
            auto v = [&](float x, float y, float u, float vv) {
                const Vector2 p = f.At(x + dx, y + dy);
                return Vertex{
                    p.x,  p.y, u, vv, tint.r, tint.g, tint.b, tint.a, float(UiBatch::Glyph),
                    grow, 0,   0};
            };
            batch.Quad(v(q.x0, q.y0, q.u0, q.v1), v(q.x0, q.y1, q.u0, q.v0),
                       v(q.x1, q.y1, q.u1, q.v0), v(q.x1, q.y0, q.u1, q.v1));
        };
        // The rim in pixels of the baked glyphs; the last of the field's reach is left for the
        // rim's soft edge.
        const float rimBaked = rim / k;
        if (outlined && rimBaked <= float(GlyphAtlas::fieldReach) - 1) {
            for (const Placed& q : glyphs) emit(q, 0, 0, oc, rimBaked * GlyphAtlas::fieldPerPixel);
        } else if (outlined) {
            constexpr float kDiagonal = 0.70710678f;
            const float dirs[8][2] = {{1, 0},
                                      {-1, 0},
                                      {0, 1},
                                      {0, -1},
                                      {kDiagonal, kDiagonal},
                                      {-kDiagonal, kDiagonal},
                                      {kDiagonal, -kDiagonal},
                                      {-kDiagonal, -kDiagonal}};
            for (const auto& d : dirs)
                for (const Placed& q : glyphs) emit(q, d[0] * rim, d[1] * rim, oc);
        }
        for (const Placed& q : glyphs) emit(q, 0, 0, c);
        if (caret && std::fmod(Time::unscaledTime(), 1.06f) < 0.53f) {
            const float barWidth = std::max(2.f, size * 0.07f);
            Box(f, penX, baseline + descent, penX + barWidth, baseline + ascent, c);
        }
    }

    // The open list of a dropdown: one row per option under the control, the chosen one marked,
    // in the caption's face and size.
    void DrawList(const Dropdown& dropdown, float alpha) {
        auto* rt = dropdown.gameObject().GetComponent<RectTransform>();
        if (!rt) return;
        const Frame f = FrameOf(*rt);
        const Text* caption = dropdown.captionText.get();
        const int fontSize = caption ? caption->fontSize : 40;
        const std::string font = caption ? caption->font : std::string();
        const Color ink{0.2f, 0.2f, 0.2f, 1};  // the rows are light whatever the control is
        const float pad = 20 * f.pixelsPerUnit;
        // Below the control, unless the screen ends there and there is more room above.
        const float listHeight = f.h * float(dropdown.options.size());
        const float below = f.origin.y, above = float(screenHeight) - f.At(0, f.h).y;
        const bool up = below - listHeight * f.ay.y < 0 && above > below;
        for (size_t i = 0; i < dropdown.options.size(); ++i) {
            Frame row = f;
            row.origin = up ? f.origin + f.ay * (f.h * float(i + 1))
                            : f.origin - f.ay * (f.h * float(i + 1));
            const bool chosen = int(i) == dropdown.value();
            Box(row, 0, 0, row.w, row.h,
                ToRgba(chosen ? Color{1, 0.85f, 0.92f, 1} : Color{0.98f, 0.98f, 0.98f, 1}, alpha));
            Frame label = row;
            label.origin = row.At(pad, 0);
            label.w = std::max(0.f, row.w - 2 * pad);
            DrawText(dropdown.options[i].text, fontSize, font, ink, Text::Alignment::MiddleLeft,
                     label, alpha, false, Outline{});
        }
    }

    void DrawObject(SceneObject& obj) {
        auto* rt = obj.GetComponent<RectTransform>();
        if (!rt) return;
        const float alpha = CanvasGroup::EffectiveAlpha(obj);
        if (alpha <= 0) return;
        std::optional<Frame> frame;
        auto framed = [&]() -> const Frame& {
            if (!frame) frame = FrameOf(*rt);
            return *frame;
        };
        for (auto& comp : obj.components()) {
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(comp.get())) {
                DrawImage(*image, framed(), alpha);
            } else if (auto* text = dynamic_cast<const Text*>(comp.get())) {
                if (text->text.empty() && !focusedTexts.count(text)) continue;
                DrawText(text->text, text->fontSize, text->font, text->color, text->alignment,
                         framed(), alpha, focusedTexts.count(text) > 0,
                         {text->outlineColor, text->outlineWidth});
            } else if (auto* dropdown = dynamic_cast<const Dropdown*>(comp.get())) {
                if (dropdown->isExpanded()) openLists.emplace_back(dropdown, alpha);
            }
        }
    }

    // Labels that stand in the 3D world (a judge's score on the board she holds up): a text on
    // an object with no UI rectangle, drawn where the main camera sees it, its letters as high as
    // kWorldLabelHeight units of the object's scale, under the canvases' panels but over the scene.
    static constexpr float kWorldLabelHeight = 0.45f;
    void DrawWorldLabels(Engine& engine) {
        Camera* camera = Camera::main();
        if (!camera) return;
        const Vector3 up = camera->transform().rotation() * Vector3{0, 1, 0};
        for (Text* text : engine.FindObjectsOfType<Text>()) {
            if (!text->isActiveAndEnabled() || text->text.empty()) continue;
            SceneObject& obj = text->gameObject();
            if (obj.GetComponent<RectTransform>()) continue;
            const Vector3 centre = obj.transform().position();
            const float worldHigh = kWorldLabelHeight * obj.transform().lossyScale().y;
            const Vector3 a = camera->WorldToScreenPoint(centre);
            const Vector3 b = camera->WorldToScreenPoint(centre + up * worldHigh);
            if (a.z <= camera->nearClipPlane || b.z <= camera->nearClipPlane) continue;
            const float h = (Vector2{b.x, b.y} - Vector2{a.x, a.y}).Magnitude();
            if (!(h > 1) || text->fontSize <= 0) continue;
            Frame f;
            f.w = h * 4;
            f.h = h * 1.4f;
            f.origin = {a.x - f.w / 2, a.y - f.h / 2};
            f.pixelsPerUnit = h / float(text->fontSize);
            DrawText(text->text, text->fontSize, text->font, text->color,
                     Text::Alignment::MiddleCenter, f, 1, false,
                     {text->outlineColor, text->outlineWidth});
        }
    }

    void Draw(Engine& engine, int width, int height) {
        batch.Begin();
        viewports.clear();
        focusedTexts.clear();
        items.clear();
        openLists.clear();
        screenHeight = Screen::height() > 0 ? Screen::height() : height;
        for (ScrollRect* s : engine.FindObjectsOfType<ScrollRect>()) {
            if (!s->isActiveAndEnabled()) continue;
            const RectTransform* view =
                s->viewport ? s->viewport.get() : s->gameObject().GetComponent<RectTransform>();
            if (view) viewports.insert(view);
        }
        for (InputField* field : engine.FindObjectsOfType<InputField>())
            if (field->isActiveAndEnabled() && field->isFocused() && field->textComponent)
                focusedTexts[field->textComponent.get()] = field;
        int order = 0;
        for (Canvas* c : engine.FindObjectsOfType<Canvas>())
            if (c->enabled() && c->isRootCanvas())
                Collect(c->gameObject(), c->sortingOrder, Clip{}, order);
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                    : a.drawOrder < b.drawOrder;
        });
        for (const Item& item : items) {
            batch.SetClip(item.clip);
            DrawObject(*item.obj);
        }
        batch.SetClip(Clip{});
        DrawWorldLabels(engine);
        for (auto& [dropdown, alpha] : openLists) DrawList(*dropdown, alpha);
        atlas.Upload();
        batch.Flush(atlas.texture(), icons.texture(), width, height, Screen::width(),
                    Screen::height());
    }
};

UiRenderer::UiRenderer() : impl_(new Impl) {}
UiRenderer::~UiRenderer() {
    delete impl_;
}

bool UiRenderer::Init(const std::string& fontFolder, const std::string& iconFolder) {
    // Without its fonts the UI still draws its panels and images (the faces log what is
    // missing); only shaders that do not build make the renderer refuse.
    if (impl_->ready) return true;  // a second call would load the faces twice
    const std::string dir =
        fontFolder.empty() || fontFolder.back() == '/' ? fontFolder : fontFolder + "/";
    impl_->bodyFace = impl_->atlas.AddFace(dir + "Quicksand-Bold.ttf");
    impl_->captionFace = impl_->atlas.AddFace(dir + "CherryBomb-Regular.otf");
    impl_->ready = impl_->batch.Init();
    if (impl_->ready) impl_->atlas.Upload();
    // Without the icon atlas the pieces' pictures fall back to the images' shapes.
    if (impl_->ready && !iconFolder.empty() && impl_->icons.Load(iconFolder)) impl_->icons.Upload();
    return impl_->ready;
}

// Does nothing until Init has succeeded.
void UiRenderer::Draw(Engine& engine, int width, int height) {
    if (impl_->ready) impl_->Draw(engine, width, height);
}
