#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "render/gl/GlProgram.h"

// The UI's triangles for one frame, collected in draw order and sent as one vertex buffer; the
// vertex says what it is: a flat shape, a glyph of the atlas, a rounded rectangle or an ellipse
// drawn from its distance, or a picture of the icon atlas. Each kind of pixel has a shader of its
// own: a software renderer runs every branch of a shader for every pixel, and a panel that paid
// for two texture reads and a glyph's edge at each of its pixels would cost the frame most of its
// time. A frame is one draw call per run of one kind under one clipping rectangle.
class UiBatch {
  public:
    enum Shape : uint8_t { Flat = 0, Glyph = 1, Rounded = 2, Ellipse = 3, Icon = 4 };

    struct Vertex {
        float x, y;  // screen pixels, origin bottom-left
        float u, v;  // atlas position (glyphs, icons) or pixels from the shape's centre
        uint8_t r, g, b, a;
        // For a glyph, halfWidth is how far (of the field's 1) its edge is read below the
        // outline's: above 0 the letter grows, which draws a rim round it in one copy.
        float shape, halfWidth, halfHeight, radius;
    };
    // A clipping rectangle in whole pixels; an empty one hides what it clips.
    struct Clip {
        bool on = false;
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Clip&) const = default;
    };

    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool Init();
    void Begin();
    void SetClip(const Clip& clip);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Quad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br);
    // Draws what was collected over the current framebuffer of width x height pixels, where the
    // collected positions are in a space of spaceWidth x spaceHeight (the screen size the game
    // sees, which a high-density display may draw at more pixels). Icons sample iconTexture,
    // premultiplied RGBA.
    void Flush(unsigned atlasTexture, unsigned iconTexture, int width, int height, int spaceWidth,
               int spaceHeight);

    size_t vertexCount() const { return vertices_.size(); }
    int lastDrawCalls() const { return lastDrawCalls_; }

  private:
    enum Pass : uint8_t { ShapePass = 0, GlyphPass = 1, IconPass = 2, kPasses = 3 };
    static Pass PassOf(float shape);
    struct Run {
        Clip clip;
        Pass pass = ShapePass;
        size_t first = 0, count = 0;
    };
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    Clip clip_;
    GlProgram programs_[kPasses];
    int screenUniforms_[kPasses] = {-1, -1, -1};
    unsigned vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    int lastDrawCalls_ = 0;
};
