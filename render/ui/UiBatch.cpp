/*
 * Collects coloured triangles on the CPU and draws them in the order they were added. Init builds
 * the programs and buffers once under a current context; each frame then goes through Begin, any
 * mix of SetClip, Triangle and Quad, and finally Flush. Triangles sharing a clip and a pass are
 * joined into runs as they arrive, and Flush uploads all vertices together and issues one draw per
 * run. Flush leaves the collected triangles in place; Begin is what empties them.
 */
#include "render/ui/UiBatch.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

namespace {

// Shared by all the programs. It maps 0..uScreen to clip space -1..1: in a space 1000 wide, x =
// 250 becomes -0.5. No y flip is needed, as both have their origin at the bottom.
const char* kVertex = R"(#version 300 es
uniform vec2 uScreen;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are drawn from their distance to the outline, a pixel of soft edge wide, so rounded
// panels and discs need no textures and stay smooth at any size. A flat shape reads as a
// rounded one of radius 0 whose edge lies past its pixels.
const char* kShapeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
out vec4 outColor;
void main() {
    float coverage = 1.0;
    if (vShape.x > 2.5) {
        vec2 half_ = max(vShape.yz, vec2(0.001));
        float d = (length(vUv / half_) - 1.0) * min(half_.x, half_.y);
        coverage = clamp(0.5 - d, 0.0, 1.0);
    } else if (vShape.x > 1.5) {
        vec2 q = abs(vUv) - vShape.yz + vShape.w;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.w;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    outColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// The atlas's red channel is a field whose outline lies at 0.5; vShape.y lowers that, so 0.1 puts
// the edge at 0.4. Dividing by fwidth keeps the soft edge about a pixel wide at any scale, and the
// floor on it avoids dividing by zero where the field is flat.
const char* kGlyphFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
out vec4 outColor;
void main() {
    float s = texture(uAtlas, vUv).r;
    float w = max(fwidth(s), 0.0001);
    float coverage = clamp((s - 0.5 + vShape.y) / w + 0.5, 0.0, 1.0);
    outColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Stored premultiplied so its filtering keeps clear pixels out of the edges' colour.
const char* kIconFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uIcons;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    vec4 t = texture(uIcons, vUv);
    outColor = vec4(t.rgb / max(t.a, 0.0001) * vColor.rgb, t.a * vColor.a);
}
)";

}  // namespace

UiBatch::UiBatch() = default;

UiBatch::~UiBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The kind travels as a float, so it is compared halfway between the enum's values. Flat, Rounded
// and Ellipse share the shape pass, whose shader tells them apart.
UiBatch::Pass UiBatch::PassOf(float shape) {
    return shape > 3.5f ? IconPass : shape > 0.5f && shape < 1.5f ? GlyphPass : ShapePass;
}

bool UiBatch::Init() {
    const char* fragments[kPasses] = {kShapeFragment, kGlyphFragment, kIconFragment};
    const char* names[kPasses] = {"ui shapes", "ui glyphs", "ui icons"};
    for (int p = 0; p < kPasses; ++p) {
        if (!programs_[p].Build(names[p], kVertex, fragments[p])) return false;
        screenUniforms_[p] = programs_[p].Uniform("uScreen");
    }
    programs_[GlyphPass].Use();
    // A sampler's unit is stored in the program in use, hence the Use before each. Units 0 and 1
    // must match where Flush binds the two textures.
    glUniform1i(programs_[GlyphPass].Uniform("uAtlas"), 0);
    programs_[IconPass].Use();
    glUniform1i(programs_[IconPass].Uniform("uIcons"), 1);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound at that moment into the vertex array, so both
    // must be bound first. The locations match those in kVertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    // Reads shape, halfWidth, halfHeight and radius as one vec4, so these four must stay adjacent
    // and in this order in Vertex.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, shape)));
    glBindVertexArray(0);
    return true;
}

void UiBatch::Begin() {
    vertices_.clear();
    runs_.clear();
    clip_ = Clip{};
}

void UiBatch::SetClip(const Clip& clip) {
    clip_ = clip;
}

void UiBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (clip_.on && (clip_.width <= 0 || clip_.height <= 0)) return;
    // The first corner decides for the whole triangle, so all three must be of one pass.
    const Pass pass = PassOf(a.shape);
    // Only the latest run can be extended, which keeps the drawing order: a panel, its label and
    // another panel make three runs, while two panels in a row make one.
    if (runs_.empty() || !(runs_.back().clip == clip_) || runs_.back().pass != pass)
        runs_.push_back({clip_, pass, vertices_.size(), 0});
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    runs_.back().count += 3;
}

// The corners go round the outline; the split runs from bl to tr, and those two are stored twice,
// six vertices in all.
void UiBatch::Quad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
    Triangle(bl, tl, tr);
    Triangle(bl, tr, br);
}

void UiBatch::Flush(unsigned atlasTexture, unsigned iconTexture, int width, int height,
                    int spaceWidth, int spaceHeight) {
    // Reset before the early return, so a frame with nothing to draw reports 0.
    lastDrawCalls_ = 0;
    if (vertices_.empty() || !programs_[ShapePass].valid() || width <= 0 || height <= 0) return;
    if (spaceWidth <= 0 || spaceHeight <= 0) {
        spaceWidth = width;
        spaceHeight = height;
    }
    // Scissor rectangles are in framebuffer pixels while clips are in the collected space, so only
    // they need this scale; the vertices are scaled through uScreen.
    const double sx = double(width) / spaceWidth, sy = double(height) / spaceHeight;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque target gives
    // 0.5 + 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int p = 0; p < kPasses; ++p) {
        programs_[p].Use();
        glUniform2f(screenUniforms_[p], float(spaceWidth), float(spaceHeight));
    }
    int used = -1;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, iconTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // Doubling leaves room for busier frames, so the size changes rarely; it does not shrink
    // again.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // A fresh store each frame, so the driver need not wait for last frame's draw to finish.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    for (const Run& run : runs_) {
        if (used != run.pass) {
            programs_[run.pass].Use();
            used = run.pass;
        }
        if (run.clip.on) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so partly covered pixels stay in: at scale 1.5, x = 3 and width 5
            // span 4.5 to 12, giving a scissor from 4 to 12.
            const int x0 = int(std::floor(run.clip.x * sx)), y0 = int(std::floor(run.clip.y * sy));
            const int x1 = int(std::ceil((run.clip.x + run.clip.width) * sx));
            const int y1 = int(std::ceil((run.clip.y + run.clip.height) * sy));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++lastDrawCalls_;
    }
    // The scissor also limits glClear, so leaving it on would cut a later clear to the last clip.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}
