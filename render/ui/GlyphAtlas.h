#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Signed-distance glyphs of a few font faces in one single-channel texture, baked on first use
// so start-up does not pay for characters no label shows. One texture for every face keeps the
// whole UI in one draw call. Distances are stored with the edge at 0.5, so a glyph stays sharp
// at any size the canvas scales it to.
class GlyphAtlas {
  public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle (v0 = top row)
        float xoff = 0, yoff = 0;              // top-left of the bitmap from the pen, y down
        float width = 0, height = 0;           // bitmap size
        float advance = 0;                     // all in pixels at bakeSize
        bool visible = false;                  // spaces have no bitmap
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineHeight = 0;  // pixels at bakeSize; descent < 0
    };

    static constexpr float bakeSize = 40;  // em size of the baked glyphs in pixels
    // How far out of the outline the distance field reaches, in pixels at bakeSize, and how much
    // (of 1) its value falls per such pixel: a rim round the letters that stays inside that
    // reach is the field read at a lower edge, with no extra copies of the glyphs.
    static constexpr int fieldReach = 5;
    static constexpr float fieldPerPixel = 128.f / fieldReach / 255.f;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Reads a font file; -1 (and a log line) when it cannot be read or parsed.
    int AddFace(const std::string& path);
    int faceCount() const { return int(faces_.size()); }
    const Metrics& metrics(int face) const;
    // The glyph of a code point, baked now if needed; a face without it gives its '?'.
    const Glyph& Get(int face, uint32_t codepoint);
    float Kerning(int face, uint32_t a, uint32_t b);

    // Needs a current GL context; sends the glyphs baked since the last call to the texture.
    void Upload();
    unsigned texture() const { return texture_; }

    static constexpr int size = 1024;  // the texture is size x size

  private:
    struct Face;
    bool Place(int w, int h, int& x, int& y);
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    int dirtyMinY_ = size, dirtyMaxY_ = 0;
    bool full_ = false;
    unsigned texture_ = 0;
};
