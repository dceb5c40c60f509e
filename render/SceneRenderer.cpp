/*
 * Draws the scene with OpenGL ES 3.0, one pass per camera. A pass clears what its camera asks for,
 * sorts the visible renderers and particles into instance lists by mesh, packs the lists into one
 * buffer and draws them instanced: opaque shapes, sky, shadows, see-through shapes, particles.
 * Skinned models leave the rigid path early and come back as a posed mesh. The lists, the buffer
 * and the counters are shared by the passes, which therefore run one after another. Init needs a
 * current context and comes before drawing.
 */
#include "render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Outline.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "render/DrawOrder.h"
#include "render/MeshLibrary.h"
#include "render/SkinnedBodies.h"
#include "render/gl/GlProgram.h"

namespace {

// Column-major 4x4, as GL reads it.
struct Mat4 {
    // Starts as the identity, so code that builds a matrix writes just the cells that differ from
    // it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

// Applies b first, then a, to a column vector: projection times view takes a world point into the
// camera's frame and then into clip space.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += a.at(row, k) * b.at(k, col);
            r.at(row, col) = v;
        }
    return r;
}

// General inverse (the sky reconstructs view rays from it).
Mat4 Inverse(const Mat4& a) {
    // The sixteen cofactors, already transposed, which are divided by the determinant at the end.
    const float* m = a.m;
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Mat4 r;
    // A matrix that flattens space has no inverse. The identity comes back instead, so a
    // degenerate camera gives odd sky colours rather than a division by zero.
    if (std::fabs(det) < 1e-12f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// A camera's pose and lens, whether a scene camera or the default view.
struct View {
    Vector3 position{};
    Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float fov = 60, nearPlane = 0.3f, farPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    float aspect = 1;
    // PixelRadius uses this to choose between a mesh and its coarse version.
    float pixelsHigh = 1;  // the target's height, for how big a shape shows
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background{0.19f, 0.3f, 0.47f, 1};

    // The rows are the camera's axes and the last column is its position measured along them,
    // negated. This inverts the pose without a general inverse, but holds only while the axes are
    // unit length and at right angles. Forward is +z here, so what lies ahead has positive depth.
    Mat4 ViewMatrix() const {
        Mat4 v;
        const Vector3 axes[3] = {right, up, forward};
        for (int r = 0; r < 3; ++r) {
            v.at(r, 0) = axes[r].x;
            v.at(r, 1) = axes[r].y;
            v.at(r, 2) = axes[r].z;
            v.at(r, 3) = -Vector3::Dot(axes[r], position);
        }
        return v;
    }
    Mat4 Projection() const {
        Mat4 p;
        // The far plane is kept at least 0.01 beyond the near one, or the divisions by f - n below
        // could hit zero.
        const float n = nearPlane, f = std::max(farPlane, nearPlane + 0.01f);
        if (orthographic) {
            // The size is half the view's height: with 5, a point 5 units above the centre lands
            // on the top edge, at 1.
            p.at(0, 0) = 1 / (aspect * orthographicSize);
            p.at(1, 1) = 1 / orthographicSize;
            p.at(2, 2) = 2 / (f - n);
            p.at(2, 3) = -(f + n) / (f - n);
        } else {
            // The field of view is the vertical angle in degrees. At 60, t is 1 / tan(30) = 1.73,
            // and a portrait aspect of 0.5 doubles the horizontal scale to 3.46.
            const float t = 1 / std::tan(fov * 0.5f * 3.14159265f / 180);
            p.at(0, 0) = t / aspect;
            p.at(1, 1) = t;
            // With w set to the view depth, z at the near plane comes out as -n / n = -1 and at
            // the far plane as f / f = 1, the range GL clips to.
            p.at(2, 2) = (f + n) / (f - n);
            p.at(2, 3) = -2 * f * n / (f - n);
            p.at(3, 2) = 1;
            p.at(3, 3) = 0;
        }
        return p;
    }
    // Whether a sphere can show: a loose test against the view's box, cheap enough for every
    // object on the runway each frame.
    bool MaySee(Vector3 centre, float radius) const {
        Vector3 d = centre - position;
        float z = Vector3::Dot(d, forward);
        if (z < nearPlane - radius || z > farPlane + radius) return false;
        // Half the view's height at the sphere's depth. A centre behind the camera counts as depth
        // 0, where the slack alone decides.
        float halfH = orthographic ? orthographicSize
                                   : std::max(z, 0.f) * std::tan(fov * 0.5f * 3.14159265f / 180);
        float halfW = halfH * aspect;
        // A side plane leaning by the half angle needs radius / cos(half angle) of room: 1.15
        // radii at a 60 degree field of view. A factor of 1.5 covers half angles up to about 48
        // degrees without working out the cosine.
        float slack = radius * 1.5f;
        return std::fabs(Vector3::Dot(d, right)) <= halfW + slack &&
               std::fabs(Vector3::Dot(d, up)) <= halfH + slack;
    }
    float Depth(Vector3 p) const { return Vector3::Dot(p - position, forward); }
    // About how many pixels a sphere of this radius at this depth spans from its centre.
    float PixelRadius(float radius, float depth) const {
        // Example: at 60 degrees and depth 10 the half height is 5.77, so a radius of 0.87 on a
        // target 1280 pixels high spans 0.87 / 5.77 * 640, about 96 pixels. Depths nearer than the
        // near plane are raised to it, so a shape around the camera counts as large and not as
        // negative.
        const float halfH =
            orthographic ? orthographicSize
                         : std::max(depth, nearPlane) * std::tan(fov * 0.5f * 3.14159265f / 180);
        return radius / std::max(halfH, 1e-6f) * pixelsHigh * 0.5f;
    }
};

// Aspect and height come from the target and not from the camera, so a base camera and its
// overlays share one shape of picture.
View FromCamera(const Camera& camera, float aspect, float pixelsHigh) {
    View v;
    v.pixelsHigh = pixelsHigh;
    const Transform& t = camera.transform();
    v.position = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.fov = camera.fieldOfView;
    v.nearPlane = camera.nearClipPlane;
    v.farPlane = camera.farClipPlane;
    v.orthographic = camera.orthographic;
    v.orthographicSize = camera.orthographicSize;
    v.aspect = aspect;
    v.clear = camera.clearFlags;
    v.background = camera.backgroundColor;
    return v;
}

// Without a camera in the scene: from behind and above the player (or the origin), looking up
// the runway along +Z.
View DefaultView(Engine& engine, float aspect, float pixelsHigh) {
    Vector3 focus{};
    if (SceneObject* player = engine.FindWithTag("Player")) focus = player->transform().position();
    View v;
    // The line of sight drops 4.5 units over 12.5, a downward tilt of about 20 degrees. It is
    // never vertical, so the cross product with world up below cannot vanish.
    v.position = focus + Vector3{0, 5.5f, -7.5f};
    Vector3 target = focus + Vector3{0, 1, 5};
    v.forward = (target - v.position).Normalized();
    v.right = Vector3::Cross({0, 1, 0}, v.forward).Normalized();
    v.up = Vector3::Cross(v.forward, v.right);
    v.aspect = aspect;
    v.pixelsHigh = pixelsHigh;
    return v;
}

// Per-instance data: model matrix, colour, and flags (x: unlit, y: fogged; z: the depth in view,
// which only orders the draws).
struct Instance {
    float model[16];
    float color[4];
    float params[4];
};
// DrawGroup steps through the buffer in six vec4s at fixed 16-byte offsets. Padding or a new field
// would shift what the shader reads, so this stops the build first.
static_assert(sizeof(Instance) == 24 * sizeof(float));

// Builds the matrix straight from the rotated and scaled axes. The shader counts on each column's
// squared length being that axis's scale squared: a scale of 2 gives 4, by which it divides the
// normal. The depth slot, params[2], stays 0 until the caller fills it.
Instance MakeInstance(Vector3 p, Quaternion q, Vector3 s, Color c, bool unlit, bool fogged = true) {
    Instance in{};
    const Vector3 cols[3] = {q * Vector3{s.x, 0, 0}, q * Vector3{0, s.y, 0},
                             q * Vector3{0, 0, s.z}};
    for (int i = 0; i < 3; ++i) {
        in.model[i * 4 + 0] = cols[i].x;
        in.model[i * 4 + 1] = cols[i].y;
        in.model[i * 4 + 2] = cols[i].z;
        in.model[i * 4 + 3] = 0;
    }
    in.model[12] = p.x;
    in.model[13] = p.y;
    in.model[14] = p.z;
    in.model[15] = 1;
    in.color[0] = c.r;
    in.color[1] = c.g;
    in.color[2] = c.b;
    in.color[3] = c.a;
    in.params[0] = unlit ? 1.f : 0.f;
    in.params[1] = fogged ? 1.f : 0.f;
    return in;
}

// Either the word in the shader's name, with this capital, or the material's own flag turns
// lighting off.
bool IsUnlit(const Material& m) {
    return m.shader.find("Unlit") != std::string::npos || m.GetFloat("unlit") > 0.5f;
}

// A small, stable hash for the particles' scatter.
float Hash01(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Keeps 24 bits, as many as a float holds exactly, so the result runs from 0 up to 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0x1000000);
}

// Lighting and fog per vertex: the shapes are low-poly and flat-coloured, and a software
// renderer on a phone-sized screen spends its time per pixel, so the pixel stage only writes
// the colour.
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;  // x: unlit, y: fogged
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection[2];
uniform vec3 uLightColor[2];
uniform int uLightCount;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec4 uFog;  // mode (0 none, 1 linear, 2 exponential, 3 squared), density, start, end
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 base = aColor * iColor;
    vec3 c = base.rgb;
    if (iParams.x < 0.5) {
        // Normals through the inverse scale, without a matrix inverse per vertex.
        vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                       dot(iModel2.xyz, iModel2.xyz));
        vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-8))));
        vec3 light = uAmbient;
        for (int i = 0; i < 2; ++i)
            if (i < uLightCount) light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
        c *= light;
    }
    if (uFog.x > 0.5 && iParams.y > 0.5) {
        float d = distance(world.xyz, uCameraPosition);
        float f;
        if (uFog.x < 1.5) f = clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-3), 0.0, 1.0);
        else if (uFog.x < 2.5) f = exp(-uFog.y * d);
        else f = exp(-(uFog.y * d) * (uFog.y * d));
        c = mix(uFogColor, c, f);
    }
    vColor = vec4(c, base.a);
    gl_Position = uViewProjection * world;
}
)";

// Mesh colours arrive finished from the vertex stage, alpha included; blending is left to the GL
// state of the pass.
const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The sky: a screen-filling grid at the far plane; each of its points takes the colour of its
// view ray's height, and the pixels between only blend their corners. A software renderer pays
// for the sky per pixel, so its colour is worked out at the grid's few points rather than at
// every pixel, and it is drawn after the opaque shapes, only where they left the depth at the
// far plane. The grid is fine enough that the gradient shows no bands.
constexpr int kSkyColumns = 4, kSkyRows = 48;  // the grid kSkyVertex spells out again
// Needs no vertex buffer: gl_VertexID alone gives the cell and the corner. Vertex 25 is cell 4,
// corner 1, which is column 0 + 1 of row 1, so grid (0.25, 1/48). Both z and w are written as 1,
// which puts the sky exactly on the far plane for DrawSky's depth test. If the grid's size changes
// here, the constants above must change too, as they set the vertex count.
const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 vColor;
const int kColumns = 4;
const float kRows = 48.0;
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    // Two triangles per cell: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    ivec2 k = corner == 0 || corner == 3 ? ivec2(0, 0)
            : corner == 1               ? ivec2(1, 0)
            : corner == 5               ? ivec2(0, 1)
                                        : ivec2(1, 1);
    vec2 grid = vec2(float(cell % kColumns + k.x) / float(kColumns),
                     float(cell / kColumns + k.y) / kRows);
    vec2 p = grid * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 ray = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    float y = ray.y * inversesqrt(max(dot(ray, ray), 1e-12));
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.7, sqrt(y)))
                      : mix(uHorizon, uGround, smoothstep(0.0, 0.3, -y));
    vColor = vec4(c, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

// Everything the renderer keeps between frames. The lists are refilled by each pass; the buffers,
// programs and meshes stay.
struct SceneRenderer::Impl {
    GlProgram mesh, sky;
    // The groups below hold pointers to this library's meshes, so the meshes must stay at their
    // addresses while a pass is built and drawn.
    MeshLibrary library;
    SkinnedBodies skinned;
    unsigned instanceBuffer = 0, skyVao = 0;
    // Room in the instance buffer, counted in instances and not in bytes.
    size_t instanceCapacity = 0;
    // Draw sets these to zero and the passes add to them, so they total a whole frame with its
    // overlays.
    int drawCalls = 0, instances = 0;
    long triangles = 0;

    // Draw groups of the pass being built: one per shape, opaque and see-through apart.
    struct Group {
        const MeshLibrary::GpuMesh* mesh = nullptr;
        std::vector<Instance> instances;
    };
    // Keyed by the mesh's address: objects that share a mesh share a draw call, while near and
    // coarse versions of a shape form separate groups.
    std::map<const MeshLibrary::GpuMesh*, Group> opaque, blended;
    std::vector<Instance> shadows, particles;
    // The CPU copy of the instance buffer, kept as a member so its memory is reused from pass to
    // pass.
    std::vector<Instance> upload;

    // Locations start at -1, which GL ignores when a uniform is set; the same holds for a uniform
    // the linker dropped.
    int uViewProjection = -1, uCameraPosition = -1, uLightDirection = -1, uLightColor = -1,
        uLightCount = -1, uAmbient = -1, uFogColor = -1, uFog = -1;
    int uSkyInverse = -1, uSkyTop = -1, uSkyHorizon = -1, uSkyGround = -1;

    void Collect(Engine& engine, const View& view);
    bool CollectSkinned(MeshRenderer& r, const View& view);
    void DrawPass(Engine& engine, const View& view, bool clearColor, bool clearDepth);
    void DrawSky(const View& view);
    void DrawGroup(const MeshLibrary::GpuMesh& m, size_t first, size_t count);
};

SceneRenderer::SceneRenderer() : impl_(new Impl) {}

// The GL names are 0 until Init makes them, so a renderer that was never set up deletes none here.
// Otherwise the context must still be current. The names live in impl_, so it goes last.
SceneRenderer::~SceneRenderer() {
    if (impl_->instanceBuffer) glDeleteBuffers(1, &impl_->instanceBuffer);
    if (impl_->skyVao) glDeleteVertexArrays(1, &impl_->skyVao);
    delete impl_;
}

int SceneRenderer::drawCalls() const {
    return impl_->drawCalls;
}
// Counts outlines, shadows and particles as well as the objects themselves, once for each pass
// that draws them.
int SceneRenderer::instancesDrawn() const {
    return impl_->instances;
}
// Covers the instanced meshes only: the sky adds to the draw calls but not to this.
long SceneRenderer::trianglesDrawn() const {
    return impl_->triangles;
}

bool SceneRenderer::Init(const std::string& modelFolder) {
    Impl& d = *impl_;
    // The programs come first: if one fails to build, no buffer or vertex array has been made yet.
    if (!d.mesh.Build("SceneMesh", kMeshVertex, kMeshFragment)) return false;
    if (!d.sky.Build("SceneSky", kSkyVertex, kSkyFragment)) return false;
    const unsigned p = d.mesh.id();
    d.uViewProjection = glGetUniformLocation(p, "uViewProjection");
    d.uCameraPosition = glGetUniformLocation(p, "uCameraPosition");
    // For an array uniform the plain name gives the location of its first element; the pass then
    // sets both lights with one call.
    d.uLightDirection = glGetUniformLocation(p, "uLightDirection");
    d.uLightColor = glGetUniformLocation(p, "uLightColor");
    d.uLightCount = glGetUniformLocation(p, "uLightCount");
    d.uAmbient = glGetUniformLocation(p, "uAmbient");
    d.uFogColor = glGetUniformLocation(p, "uFogColor");
    d.uFog = glGetUniformLocation(p, "uFog");
    const unsigned s = d.sky.id();
    d.uSkyInverse = glGetUniformLocation(s, "uInverseViewProjection");
    d.uSkyTop = glGetUniformLocation(s, "uTop");
    d.uSkyHorizon = glGetUniformLocation(s, "uHorizon");
    d.uSkyGround = glGetUniformLocation(s, "uGround");
    glGenBuffers(1, &d.instanceBuffer);
    // Stays without attributes, since the sky's vertices come from gl_VertexID.
    glGenVertexArrays(1, &d.skyVao);
    // Every shape the content names, built now so the first frame does not stall on them.
    if (!modelFolder.empty()) d.library.LoadModels(modelFolder);
    for (const std::string& name : MeshLibrary::Names()) d.library.Get(name);
    // Must follow LoadModels, which supplies these names. Get is called here for its side effect
    // of building the mesh; the result is not needed.
    for (const std::string& name : d.library.ModelNames()) d.library.Get(name);
    return true;
}

// Sorts what this view can see into the pass's lists and draws nothing itself. Culling, the choice
// of coarse meshes and the depths depend on the view, so it runs again for each camera.
void SceneRenderer::Impl::Collect(Engine& engine, const View& view) {
    // Empties the lists but keeps the map's entries and their memory for the next pass. A group
    // can therefore be empty, which DrawPass has to check before it looks at the first member.
    for (auto& [k, g] : opaque) g.instances.clear();
    for (auto& [k, g] : blended) g.instances.clear();
    shadows.clear();
    particles.clear();

    for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isVisible()) continue;
        const Color c = r->material.color;
        if (c.a <= 0.001f) continue;
        // Comes before the rigid path, and a skinned body that is out of view also counts as
        // handled. Otherwise it would be drawn a second time as a stiff mesh.
        if (CollectSkinned(*r, view)) continue;
        const MeshLibrary::GpuMesh& m = library.Get(r->sharedMesh().name);
        const Transform& t = r->transform();
        const Vector3 p = t.position(), s = t.lossyScale();
        // The largest axis sets the bounding sphere, and the absolute values allow for mirrored
        // scales. A scale of (2, 1, -3) gives 3, so the default radius of 0.87 grows to 2.61.
        const float extent = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        if (!view.MaySee(p, m.radius * extent)) continue;
        Instance in = MakeInstance(p, t.rotation(), s, c, IsUnlit(r->material));
        const float depth = view.Depth(p);
        in.params[2] = depth;
        const MeshLibrary::GpuMesh& shape =
            MeshLibrary::ForSize(m, view.PixelRadius(m.radius * extent, depth));
        // Alpha decides the list: from 0.999 up a shape counts as solid, writes depth and hides
        // what is behind it; below that it is blended later.
        auto& groups = c.a < 0.999f ? blended : opaque;
        Group& g = groups[&shape];
        g.mesh = &shape;
        g.instances.push_back(in);

        // A glow outline: the same mesh a little larger and see-through, unlit in the
        // outline's colour, so it shows as a bright rim around the edges.
        if (const Outline* o = r->gameObject().GetComponent<Outline>();
            o && o->isActiveAndEnabled() && o->color.a > 0.001f) {
            // A width of 0.1 scales the copy by 1.1 about the object's origin. A negative width
            // counts as 0, so the copy never shrinks inside the shape.
            const float grow = 1 + std::max(o->width, 0.f);
            const Color glow{o->color.r, o->color.g, o->color.b, o->color.a * 0.45f};
            // For a see-through object this is the same group as g, which then holds both the
            // shape and its rim.
            Group& rim = blended[&shape];
            rim.mesh = &shape;
            Instance outline = MakeInstance(p, t.rotation(), s * grow, glow, true);
            outline.params[2] = depth;
            rim.instances.push_back(outline);
        }

        // A soft blob on the runway under what stands or floats just above it.
        if (r->castShadows && c.a >= 0.999f) {
            // Meshes fill a unit box centred on their origin, so half the height scale reaches the
            // underside. The rotation is not taken into account.
            const float bottom = p.y - 0.5f * std::fabs(s.y);
            const float footprint = std::max(std::fabs(s.x), std::fabs(s.z));
            // The ground is taken to lie at height 0. Shadows are kept to things whose underside
            // is less than a unit above it, that are under 3.5 units wide and within 5 units of
            // the centre line.
            if (bottom > -0.02f && bottom < 1.f && footprint < 3.5f && std::fabs(p.x) < 5.f) {
                const float size = footprint * 1.35f + 0.1f;
                // Fades with height: 0.32 for an object on the ground, 0.16 at half a unit, nearly
                // nothing just under one unit.
                const float alpha = 0.32f * (1 - std::max(bottom, 0.f));
                // Lifted slightly off the ground so the two do not share a depth, and left out of
                // the lighting and the fog.
                shadows.push_back(MakeInstance({p.x, 0.015f, p.z}, {}, {size, 1, size},
                                               {0.08f, 0.02f, 0.1f, alpha}, true, false));
            }
        }
    }

    // Particles as little stars facing the camera, scattered from the emitter by a stable hash
    // of the system and the particle's number (the engine counts them, the look is ours).
    for (ParticleSystem* ps : engine.FindObjectsOfType<ParticleSystem>()) {
        const int count = std::min(ps->particleCount(), 256);
        if (count <= 0 || !ps->isActiveAndEnabled()) continue;
        const Vector3 origin = ps->transform().position();
        const float life = std::max(ps->startLifetime, 0.05f);
        // The system's address serves as its seed: it stays the same while the object lives, so
        // particles keep their paths from frame to frame with no state stored for them.
        const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ps) >> 4);
        for (int i = 0; i < count; ++i) {
            const auto k = seed * 7919u + static_cast<std::uint32_t>(i) * 104729u;
            // With a rate, each particle starts at its own point in the cycle and wraps round,
            // which looks like a steady stream. With a life of 2, a time of 5 and a hash of 0.25,
            // the age is 5.5 mod 2 = 1.5. Without a rate all share one age, a single burst that
            // stops at the end of its life.
            float age = ps->rateOverTime > 0 ? std::fmod(ps->time() + Hash01(k) * life, life)
                                             : std::min(ps->time(), life);
            float u = age / life;
            // Sideways runs from -1 to 1 but upwards from -0.2 to 1.2, so most of the scatter goes
            // up.
            Vector3 dir{Hash01(k + 1) * 2 - 1, Hash01(k + 2) * 1.4f - 0.2f, Hash01(k + 3) * 2 - 1};
            dir = dir.Normalized();
            // The speed tapers off: at the end of its life a particle has gone half as far as it
            // would have at a constant pace.
            const float travel = ps->startSpeed * age * (1 - 0.5f * u) * 0.35f;
            const Vector3 at = origin + dir * travel + Vector3{0, -1.2f * age * age, 0};
            if (!view.MaySee(at, ps->startSize)) continue;
            const float size = std::max(ps->startSize * 1.6f * (1 - 0.6f * u), 0.02f);
            Color c = ps->startColor;
            const float tint = 0.8f + 0.4f * Hash01(k + 4);
            // Brightness varies by a fifth either way, capped at 1. Alpha falls with the square of
            // the age, 0.75 at half life and 0 at the end, so a finished burst is invisible
            // without being removed.
            c = {std::min(c.r * tint, 1.f), std::min(c.g * tint, 1.f), std::min(c.b * tint, 1.f),
                 c.a * (1 - u * u)};
            Instance in = MakeInstance(at, {}, {1, 1, 1}, c, true);
            // Replaces the identity axes with the camera's own, so the flat star faces the view
            // from any angle. The position in the last column is left as it was.
            const Vector3 axes[3] = {view.right * size, view.up * size, view.forward * size};
            for (int a = 0; a < 3; ++a) {
                in.model[a * 4 + 0] = axes[a].x;
                in.model[a * 4 + 1] = axes[a].y;
                in.model[a * 4 + 2] = axes[a].z;
            }
            particles.push_back(in);
        }
    }
}

// A skinned model on a skinned renderer: posed into its own buffer and drawn once, at the
// world's origin, with a shadow under its root. False for everything else.
bool SceneRenderer::Impl::CollectSkinned(MeshRenderer& r, const View& view) {
    // Both must hold: the mesh is a model with a skin, and the renderer is a skinned one. A false
    // result sends the object on to the rigid path in Collect.
    const MeshLibrary::MeshData* model = library.Model(r.sharedMesh().name);
    if (!model || !model->skin.skinned()) return false;
    auto* body = dynamic_cast<SkinnedMeshRenderer*>(&r);
    if (!body) return false;
    const Transform& root = SkinnedBodies::Root(*body);
    const Vector3 at = root.position(), s = root.lossyScale();
    const float extent = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    // Distance in body sizes: a model scaled by 2 at 20 units is judged like one of normal size at
    // 10. The floor keeps a scale of zero from dividing by zero.
    const float distance = (at - view.position).Magnitude() / std::max(extent, 1e-3f);
    if (!view.MaySee(at, 1.5f * extent) || skinned.TooSmall(*model, distance)) return true;
    // A model with a lighter version of itself ("<name>Far") draws that one far away.
    if (skinned.Far(*model, distance))
        if (const MeshLibrary::MeshData* far = library.Model(r.sharedMesh().name + "Far");
            far && far->skin.skinned())
            model = far;
    // Posed after the culling and the choice of version, so no work is spent on a body that will
    // not show.
    const MeshLibrary::GpuMesh* m = skinned.Pose(*body, *model);
    if (!m) return true;
    const Color c = r.material.color;
    Group& g = (c.a < 0.999f ? blended : opaque)[m];
    g.mesh = m;
    // The posed vertices are already in world space, so the instance matrix is the identity. Its
    // depth slot stays 0, which puts the body ahead of shapes with a positive depth when groups
    // are sorted nearest first.
    g.instances.push_back(MakeInstance({}, {}, {1, 1, 1}, c, IsUnlit(r.material)));
    if (r.castShadows && c.a >= 0.999f && at.y < 1.6f * extent && std::fabs(at.x) < 5.f) {
        const float size = 0.55f * extent;
        shadows.push_back(MakeInstance({at.x, 0.015f, at.z}, {}, {size, 1, size},
                                       {0.08f, 0.02f, 0.1f, 0.3f}, true, false));
    }
    return true;
}

// Draws `count` instances starting at `first` in the shared instance buffer, which must already
// hold the pass's upload.
void SceneRenderer::Impl::DrawGroup(const MeshLibrary::GpuMesh& m, size_t first, size_t count) {
    if (count == 0) return;
    // Bound first because the attribute settings below are stored in the vertex array, and each
    // mesh has its own.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // ES 3.0 has no base instance for a draw, so the attribute pointers are moved instead. For
    // first = 10 the base is 10 * 96 = 960 bytes, and the colour, the fifth vec4, is read from 960
    // + 64 = 1024.
    const size_t base = first * sizeof(Instance);
    for (int i = 0; i < 6; ++i) {
        const GLuint loc = static_cast<GLuint>(3 + i);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + static_cast<size_t>(i) * 16));
        // Advances once per instance and not once per vertex, so a whole shape shares one matrix,
        // colour and set of flags.
        glVertexAttribDivisor(loc, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    ++drawCalls;
    triangles += static_cast<long>(m.indexCount / 3) * static_cast<long>(count);
}

void SceneRenderer::Impl::DrawSky(const View& view) {
    const Material& m = RenderSettings::skybox();
    const Color top = m.GetColor("topColor", m.color);
    // Colours the material does not name are derived from the top one. A top channel of 0.5 gives
    // a horizon of 0.5 * 1.3 + 0.2 = 0.85 and a red ground channel of 0.85 * 0.55 = 0.47.
    const Color horizon = m.GetColor(
        "horizonColor", {std::min(top.r * 1.3f + 0.2f, 1.f), std::min(top.g * 1.3f + 0.2f, 1.f),
                         std::min(top.b * 1.3f + 0.2f, 1.f), 1});
    const Color ground =
        m.GetColor("groundColor", {horizon.r * 0.55f, horizon.g * 0.5f, horizon.b * 0.6f, 1});
    const float exposure = m.GetFloat("exposure", 1);
    // Takes the grid's points from clip space back to the world, where the shader gets each view
    // ray from a near and a far point.
    const Mat4 inv = Inverse(Multiply(view.Projection(), view.ViewMatrix()));
    sky.Use();
    glUniformMatrix4fv(uSkyInverse, 1, GL_FALSE, inv.m);
    glUniform3f(uSkyTop, top.r * exposure, top.g * exposure, top.b * exposure);
    glUniform3f(uSkyHorizon, horizon.r * exposure, horizon.g * exposure, horizon.b * exposure);
    glUniform3f(uSkyGround, ground.r * exposure, ground.g * exposure, ground.b * exposure);
    // Only where nothing opaque was drawn: the depth there is still the cleared far plane.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared depth, so a strict "less" test would reject all of it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The sky leaves no depth behind. The mask stays off afterwards, so a caller that clears or
    // writes depth next has to turn it on again.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    ++drawCalls;
}

// Runs one camera from clearing to its last particle. The order matters: collect, pack, upload,
// set the uniforms, then draw opaque before see-through.
void SceneRenderer::Impl::DrawPass(Engine& engine, const View& view, bool clearColor,
                                   bool clearDepth) {
    const bool hasSky = !RenderSettings::skybox().name.empty();
    GLbitfield clear = clearDepth ? GL_DEPTH_BUFFER_BIT : 0;
    bool drawSky = false;
    if (clearColor) {
        // A sky covers whatever the opaque shapes leave open, so the colour is not cleared.
        // Without a sky material the same flag falls back to the plain background colour.
        if (view.clear == CameraClearFlags::Skybox && hasSky) {
            drawSky = true;
        } else if (view.clear == CameraClearFlags::Skybox ||
                   view.clear == CameraClearFlags::SolidColor) {
            glClearColor(view.background.r, view.background.g, view.background.b, 1);
            clear |= GL_COLOR_BUFFER_BIT;
        }
    }
    // glClear obeys the depth mask: with writes off, the depth would not be cleared.
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);

    Collect(engine, view);

    // One upload for the pass: opaque groups, shadows, see-through groups, particles.
    upload.clear();
    // A run of instances in the upload, kept as positions because the vector may move its memory
    // while it grows.
    struct Span {
        const MeshLibrary::GpuMesh* mesh;
        size_t first, count;
    };
    std::vector<Span> opaqueSpans, blendedSpans;
    // Nearest first within each shape's group, and the groups by their nearest member.
    const auto depthOf = [](const Instance& in) { return in.params[2]; };
    std::vector<Group*> order;
    for (auto& [k, g] : opaque)
        if (!g.instances.empty()) {
            // Drawing near shapes first lets the depth test drop hidden pixels before they are
            // shaded.
            DrawOrder::NearestFirst(g.instances, depthOf);
            order.push_back(&g);
        }
    // Relies on the sort just done inside each group: the front member is the nearest, and empty
    // groups were left out.
    DrawOrder::NearestFirst(order, [](const Group* g) { return g->instances.front().params[2]; });
    for (const Group* g : order) {
        // The start is read before the group is appended. Groups of 3 and 5 take positions 0 to 2
        // and 3 to 7, and the shadows follow from 8.
        opaqueSpans.push_back({g->mesh, upload.size(), g->instances.size()});
        upload.insert(upload.end(), g->instances.begin(), g->instances.end());
    }
    const Span shadowSpan{&library.Get("Disc"), upload.size(), shadows.size()};
    upload.insert(upload.end(), shadows.begin(), shadows.end());
    for (auto& [k, g] : blended)
        if (!g.instances.empty()) {
            // Blending mixes with what is already on the target, so far instances of a shape go
            // down before near ones.
            DrawOrder::FarthestFirst(g.instances, depthOf);
            blendedSpans.push_back({g.mesh, upload.size(), g.instances.size()});
            upload.insert(upload.end(), g.instances.begin(), g.instances.end());
        }
    const Span particleSpan{&library.Get("Star"), upload.size(), particles.size()};
    upload.insert(upload.end(), particles.begin(), particles.end());
    instances += static_cast<int>(upload.size());
    // An empty view still shows its sky. The depth mask is restored because DrawSky turned it off.
    if (upload.empty()) {
        if (drawSky) DrawSky(view);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        return;
    }

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(upload.size() * sizeof(Instance));
    // Grows to twice the need, so a slowly filling scene does not reallocate each pass: 100
    // instances against room for 64 make room for 200. New storage keeps the same buffer name.
    if (upload.size() > instanceCapacity) {
        instanceCapacity = upload.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, upload.data());

    mesh.Use();
    const Mat4 vp = Multiply(view.Projection(), view.ViewMatrix());
    glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, vp.m);
    glUniform3f(uCameraPosition, view.position.x, view.position.y, view.position.z);
    // The shader's arrays have two entries, so both are always sent; the light count tells it how
    // many to use.
    float dirs[6] = {0, -1, 0, 0, -1, 0}, colors[6] = {0, 0, 0, 0, 0, 0};
    int lights = 0;
    for (Light* l : engine.FindObjectsOfType<Light>()) {
        // The first two lit directional lights found are used; further ones and other types are
        // skipped.
        if (lights == 2 || !l->isLit() || l->type != LightType::Directional) continue;
        // The direction the light travels in. The shader negates it to get the direction towards
        // the light.
        const Vector3 f = l->transform().forward();
        dirs[lights * 3] = f.x;
        dirs[lights * 3 + 1] = f.y;
        dirs[lights * 3 + 2] = f.z;
        colors[lights * 3] = l->color.r * l->intensity;
        colors[lights * 3 + 1] = l->color.g * l->intensity;
        colors[lights * 3 + 2] = l->color.b * l->intensity;
        ++lights;
    }
    if (lights == 0) {
        // A scene without a sun still reads in three dimensions: a soft key light from above.
        const Vector3 f = Vector3{0.3f, -1, 0.45f}.Normalized();
        dirs[0] = f.x, dirs[1] = f.y, dirs[2] = f.z;
        colors[0] = colors[1] = colors[2] = 0.8f;
        lights = 1;
    }
    glUniform3fv(uLightDirection, 2, dirs);
    glUniform3fv(uLightColor, 2, colors);
    glUniform1i(uLightCount, lights);
    const Color ambient = RenderSettings::ambientLight();
    glUniform3f(uAmbient, ambient.r, ambient.g, ambient.b);
    const Color fog = RenderSettings::fogColor();
    glUniform3f(uFogColor, fog.r, fog.g, fog.b);
    // These numbers match the thresholds in the mesh shader: below 0.5 no fog, then linear,
    // exponential and squared. Fog that is switched off stays at 0 whatever its mode.
    float mode = 0;
    if (RenderSettings::fog())
        mode = RenderSettings::fogMode() == FogMode::Linear        ? 1.f
               : RenderSettings::fogMode() == FogMode::Exponential ? 2.f
                                                                   : 3.f;
    glUniform4f(uFog, mode, RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                RenderSettings::fogEndDistance());

    // The state is set in full and not assumed, since an earlier pass or other drawing may have
    // left it different.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Span& s : opaqueSpans) DrawGroup(*s.mesh, s.first, s.count);
    if (drawSky) {
        DrawSky(view);
        // DrawSky switched the program and turned culling off. The uniforms set earlier belong to
        // the mesh program and are still in place.
        mesh.Use();
        glEnable(GL_CULL_FACE);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through shapes are still tested against the opaque depth but write none, so they do not
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    // Pulls the shadow discs slightly towards the camera in depth, so they win against the ground
    // they nearly touch.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    DrawGroup(*shadowSpan.mesh, shadowSpan.first, shadowSpan.count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // See-through shapes (light beams) from both sides.
    glDisable(GL_CULL_FACE);
    for (const Span& s : blendedSpans) DrawGroup(*s.mesh, s.first, s.count);
    DrawGroup(*particleSpan.mesh, particleSpan.first, particleSpan.count);
    // Leaves depth writes on and blending off for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void SceneRenderer::Draw(Engine& engine, int width, int height) {
    Impl& d = *impl_;
    // Reset before the early return, so a frame that cannot be drawn reports zero and not the last
    // frame's numbers.
    d.drawCalls = 0;
    d.instances = 0;
    d.triangles = 0;
    if (!d.mesh.valid() || width <= 0 || height <= 0) return;
    d.skinned.EndFrame();
    glViewport(0, 0, width, height);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const auto pixelsHigh = static_cast<float>(height);

    std::vector<Camera*> bases;
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && !c->isOverlay && c->targetTexture.empty())
            bases.push_back(c);
    // Lower depths draw first and higher ones go over them. The stable sort keeps equal depths in
    // the order the engine found them.
    std::stable_sort(bases.begin(), bases.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (bases.empty()) {
        d.DrawPass(engine, DefaultView(engine, aspect, pixelsHigh), true, true);
        return;
    }
    bool first = true;
    for (Camera* base : bases) {
        const View view = FromCamera(*base, aspect, pixelsHigh);
        // Later cameras touch the colour only if their flag asks for it. One that clears just
        // depth keeps the earlier picture and draws its own shapes over it.
        const bool clearColor = first || base->clearFlags == CameraClearFlags::Skybox ||
                                base->clearFlags == CameraClearFlags::SolidColor;
        // With Nothing, a later camera also keeps the depth, so its shapes are hidden by what
        // earlier ones drew.
        const bool clearDepth = first || base->clearFlags != CameraClearFlags::Nothing;
        d.DrawPass(engine, view, clearColor, clearDepth);
        first = false;
        // Overlays draw over the base with their own depth.
        for (Camera* overlay : base->StackToDraw())
            d.DrawPass(engine, FromCamera(*overlay, aspect, pixelsHigh), false, true);
    }
}
