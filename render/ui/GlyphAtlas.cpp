/*
 * Turns font outlines into distance-field bitmaps packed in one CPU pixel buffer, and copies the
 * changed rows to a GL texture. A glyph lookup answers from the face's cache, or rasterises the
 * outline enlarged, runs two distance transforms over it and samples them down into a rectangle
 * found by the shelf packer. Baking touches only the buffer and widens a range of dirty rows, so
 * it needs no GL context. Glyphs fetched after an upload reach the texture with the next one, so
 * fetch everything a draw needs before uploading.
 */
#include "render/ui/GlyphAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {
constexpr int kPadding = GlyphAtlas::fieldReach;  // the field reaches this far outside
constexpr float kOnEdge = 128;                    // stored value on the outline
// 128 / 5 = 25.6 stored steps per atlas pixel, so the value reaches 0 exactly kPadding pixels
// outside the outline.
constexpr float kDistScale = kOnEdge / kPadding;
constexpr int kOversample = 4;  // outlines are rasterised this much finer than the atlas
constexpr float kFar = 1e20f;

// Squared distance to the nearest set sample along one row or column (Felzenszwalb and
// Huttenlocher's lower envelope of parabolas), in place over f with stride.
void DistanceLine(float* f, int n, int stride, std::vector<float>& d, std::vector<int>& v,
                  std::vector<float>& z) {
    d.resize(size_t(n));
    v.resize(size_t(n));
    z.resize(size_t(n) + 1);
    // Parabola v[k] is the lowest one between z[k] and z[k + 1]; k indexes the last one kept. n
    // must be at least 1, since entry 0 is written unconditionally.
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    auto at = [&](int i) { return f[size_t(i) * size_t(stride)]; };
    for (int q = 1; q < n; ++q) {
        float s = 0;
        while (true) {
            const int p = v[size_t(k)];
            s = ((at(q) + float(q) * float(q)) - (at(p) + float(p) * float(p))) /
                float(2 * q - 2 * p);
            // The new parabola undercuts the last one before that one's interval even starts, so
            // the last one is nowhere lowest and is dropped.
            if (s <= z[size_t(k)] && k > 0) {
                --k;
                continue;
            }
            break;
        }
        if (s <= z[size_t(k)]) {  // k == 0: q replaces the first parabola
            v[0] = q;
            z[1] = kFar;
            continue;
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < float(q)) ++k;
        const float dq = float(q - v[size_t(k)]);
        // Results go to d first because f is still read for later positions; writing in place
        // would corrupt them.
        d[size_t(q)] = dq * dq + at(v[size_t(k)]);
    }
    for (int q = 0; q < n; ++q) f[size_t(q) * size_t(stride)] = d[size_t(q)];
}

// Squared distance of every sample to the nearest sample where `inside` holds.
std::vector<float> SquaredDistances(const std::vector<uint8_t>& coverage, int w, int h,
                                    bool inside) {
    std::vector<float> f(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i)
        f[i] = ((coverage[i] >= 128) == inside) ? 0.f : kFar;
    std::vector<float> d, z;
    std::vector<int> v;
    // Columns give squared vertical distances; the row pass then adds squared horizontal ones to
    // that output, which yields true Euclidean distances. The scratch vectors are shared to save
    // allocations per line.
    for (int x = 0; x < w; ++x) DistanceLine(&f[size_t(x)], h, w, d, v, z);
    for (int y = 0; y < h; ++y) DistanceLine(&f[size_t(y) * size_t(w)], w, 1, d, v, z);
    return f;
}
}  // namespace

// info points into data, so the font bytes must stay unchanged for as long as the face is used.
struct GlyphAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
    Metrics metrics;
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, float> kerning;
};

GlyphAtlas::GlyphAtlas() : pixels_(size_t(size) * size, 0) {}

GlyphAtlas::~GlyphAtlas() {
    // Once Upload has created the texture, destruction needs the GL context current; before that
    // no GL call is made.
    if (texture_) glDeleteTextures(1, &texture_);
}

int GlyphAtlas::AddFace(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font '" + path + "' cannot be read");
        return -1;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Error("Font '" + path + "' is not a font file this game can read");
        return -1;
    }
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->metrics.ascent = float(ascent) * face->scale;
    face->metrics.descent = float(descent) * face->scale;
    // descent is negative, so subtracting it adds: 1000, -250 and gap 0 at scale 0.04 give 50
    // pixels.
    face->metrics.lineHeight = float(ascent - descent + gap) * face->scale;
    faces_.push_back(std::move(face));
    return int(faces_.size()) - 1;
}

const GlyphAtlas::Metrics& GlyphAtlas::metrics(int face) const {
    // at() throws for an index out of range, including the -1 of a failed AddFace.
    return faces_.at(face)->metrics;
}

float GlyphAtlas::Kerning(int face, uint32_t a, uint32_t b) {
    // Kept per pair: looking a pair up in the font's tables costs more than the rest of laying
    // out its two characters, and the same labels are laid out every frame.
    Face& f = *faces_.at(face);
    // The order of the pair matters, so a fills the high half and b the low half.
    const uint64_t key = (uint64_t(a) << 32) | b;
    if (auto it = f.kerning.find(key); it != f.kerning.end()) return it->second;
    const float k = float(stbtt_GetCodepointKernAdvance(&f.info, int(a), int(b))) * f.scale;
    f.kerning.emplace(key, k);
    return k;
}

// Fills shelves left to right, then downwards, with one free pixel around each rectangle so linear
// filtering does not pick up a neighbour. After a 30x50 glyph at (1, 1) the next starts at x = 32,
// and the next shelf at y = 52. On false, x and y are left untouched.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 > size) return false;
    if (shelfX_ + w + 1 > size) {  // next shelf
        shelfY_ += shelfH_ + 1;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > size) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int face, uint32_t codepoint) {
    Face& f = *faces_.at(face);
    if (auto it = f.glyphs.find(codepoint); it != f.glyphs.end()) return it->second;
    const int index = stbtt_FindGlyphIndex(&f.info, int(codepoint));
    // Index 0 means the font lacks the character. '?' itself is exempt, or a face without it would
    // recurse forever.
    if (index == 0 && codepoint != '?') {
        const Glyph& fallback = Get(face, '?');
        // The copy shares the texture rectangle of '?', so a missing character takes no atlas
        // space.
        return f.glyphs.emplace(codepoint, fallback).first->second;
    }
    Glyph g;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &lsb);
    g.advance = float(advance) * f.scale;
    // The outline is rasterised finely (stb_truetype's own distance fields leave out the cubic
    // curves of OpenType outlines, the caption face's kind) and its distance field sampled down.
    const float fine = f.scale * kOversample;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, index, fine, fine, &bx0, &by0, &bx1, &by1);
    const int pad = kPadding * kOversample;
    // Rounds up to whole atlas pixels: a box 81 fine samples wide plus 2 * 20 padding is 121,
    // giving w = 31 and fw = 124.
    const int w = (bx1 - bx0 + 2 * pad + kOversample - 1) / kOversample;
    const int h = (by1 - by0 + 2 * pad + kOversample - 1) / kOversample;
    int x = 0, y = 0;
    if (bx1 > bx0 && by1 > by0) {
        if (Place(w, h, x, y)) {
            const int fw = w * kOversample, fh = h * kOversample;
            std::vector<uint8_t> coverage(size_t(fw) * size_t(fh), 0);
            // Drawing starts pad rows and columns in, leaving an empty margin for the field
            // outside the outline.
            stbtt_MakeGlyphBitmap(&f.info, &coverage[size_t(pad) * size_t(fw) + size_t(pad)],
                                  bx1 - bx0, by1 - by0, fw, fine, fine, index);
            const std::vector<float> toInside = SquaredDistances(coverage, fw, fh, true);
            const std::vector<float> toOutside = SquaredDistances(coverage, fw, fh, false);
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    const size_t i = size_t(row * kOversample + kOversample / 2) * size_t(fw) +
                                     size_t(col * kOversample + kOversample / 2);
                    const float outside = std::sqrt(toInside[i]), in = std::sqrt(toOutside[i]);
                    // One of the two distances is always 0. The outline lies half a sample before
                    // the nearest opposite sample, hence the 0.5. Ten samples outside gives 9.5 /
                    // 4 = 2.375 pixels, stored as 128 - 60.8, cut to 67.
                    const float distance = (outside > 0 ? outside - 0.5f : 0.5f - in) / kOversample;
                    const float value = std::clamp(kOnEdge - distance * kDistScale, 0.f, 255.f);
                    pixels_[size_t(y + row) * size + size_t(x + col)] = uint8_t(value);
                }
            dirtyMinY_ = std::min(dirtyMinY_, y);
            dirtyMaxY_ = std::max(dirtyMaxY_, y + h);
            g.visible = true;
            g.u0 = float(x) / size;
            g.v0 = float(y) / size;
            g.u1 = float(x + w) / size;
            g.v1 = float(y + h) / size;
            g.xoff = float(bx0 - pad) / kOversample;
            g.yoff = float(by0 - pad) / kOversample;
            g.width = float(w);
            g.height = float(h);
        } else if (!full_) {
            // Only silences repeated warnings; later glyphs still try Place, and a smaller one may
            // fit.
            full_ = true;
            Log::Warning("The glyph atlas is full: further characters are left out");
        }
    }
    // Glyphs that found no room are cached too, invisible but with their advance, so they are not
    // retried. References stay valid as the map grows, because unordered_map does not move its
    // elements.
    return f.glyphs.emplace(codepoint, g).first->second;
}

void GlyphAtlas::Upload() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Minimum above maximum marks the range as empty, ready for the min and max in Get.
        dirtyMinY_ = size;
        dirtyMaxY_ = 0;
        return;
    }
    if (dirtyMinY_ >= dirtyMaxY_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, so the source is one contiguous block of the buffer.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY_, size, dirtyMaxY_ - dirtyMinY_, GL_RED,
                    GL_UNSIGNED_BYTE, &pixels_[size_t(dirtyMinY_) * size]);
    dirtyMinY_ = size;
    dirtyMaxY_ = 0;
}
