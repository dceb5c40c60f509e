#include "render/MeshLibrary.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <utility>

#include "platform/core/Log.h"
#include "platform/graphics/ModelCatalog.h"
#include "platform/storage/FileRead.h"
#include "render/GltfMeshes.h"

namespace {
using Vertex = MeshLibrary::Vertex;
using MeshData = MeshLibrary::MeshData;

constexpr float kPi = 3.14159265f;

struct V3 {
    float x, y, z;
};
V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Norm(V3 a) {
    float m = std::sqrt(Dot(a, a));
    return m > 1e-6f ? V3{a.x / m, a.y / m, a.z / m} : V3{0, 1, 0};
}

unsigned short AddVertex(MeshData& m, V3 p, V3 n, float shade = 1, float alpha = 1) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {shade, shade, shade, alpha}});
    return static_cast<unsigned short>(m.vertices.size() - 1);
}

// The world is left-handed (x right, y up, z forward), so a face seen from outside winds
// clockwise in a right-handed reading; rather than get every generator's order right, each
// triangle is turned to match its vertices' outward normals.
void Triangle(MeshData& m, unsigned short a, unsigned short b, unsigned short c) {
    const auto P = [&](unsigned short i) {
        const Vertex& v = m.vertices[i];
        return V3{v.position[0], v.position[1], v.position[2]};
    };
    const auto N = [&](unsigned short i) {
        const Vertex& v = m.vertices[i];
        return V3{v.normal[0], v.normal[1], v.normal[2]};
    };
    V3 n = N(a);
    n = {n.x + N(b).x + N(c).x, n.y + N(b).y + N(c).y, n.z + N(b).z + N(c).z};
    V3 face = Cross(Sub(P(b), P(a)), Sub(P(c), P(a)));
    if (Dot(face, n) > 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void Quad(MeshData& m, V3 p0, V3 p1, V3 p2, V3 p3, V3 n, float shade = 1) {
    unsigned short a = AddVertex(m, p0, n, shade), b = AddVertex(m, p1, n, shade),
                   c = AddVertex(m, p2, n, shade), d = AddVertex(m, p3, n, shade);
    Triangle(m, a, b, c);
    Triangle(m, a, c, d);
}

void Box(MeshData& m, float shade) {
    const float h = 0.5f;
    Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1}, shade);
    Quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1}, shade);
    Quad(m, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}, {-1, 0, 0}, shade);
    Quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0}, shade);
    Quad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0}, shade);
    Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0}, shade);
}

// A solid of revolution about y from a profile of (radius, y) points, bottom to top, with
// smooth normals along the profile; closed with flat caps where the profile does not reach
// the axis.
void Revolve(MeshData& m, const std::vector<std::pair<float, float>>& profile, int segments,
             bool smooth = true) {
    const size_t rows = profile.size();
    std::vector<std::pair<float, float>> normals(rows);  // (radial, y) per profile point
    for (size_t i = 0; i < rows; ++i) {
        const auto& lo = profile[i == 0 ? 0 : i - 1];
        const auto& hi = profile[i + 1 < rows ? i + 1 : rows - 1];
        float dr = hi.first - lo.first, dy = hi.second - lo.second;
        float len = std::sqrt(dr * dr + dy * dy);
        normals[i] = len > 1e-6f ? std::pair{dy / len, -dr / len} : std::pair{0.f, 1.f};
    }
    auto ring = [&](size_t row, float radial, float ny) {
        unsigned short first = static_cast<unsigned short>(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            float r = profile[row].first;
            AddVertex(m, {r * c, profile[row].second, r * sn}, Norm({radial * c, ny, radial * sn}));
        }
        return first;
    };
    if (smooth) {
        std::vector<unsigned short> starts;
        for (size_t i = 0; i < rows; ++i)
            starts.push_back(ring(i, normals[i].first, normals[i].second));
        for (size_t i = 0; i + 1 < rows; ++i)
            for (int s = 0; s < segments; ++s) {
                auto a = static_cast<unsigned short>(starts[i] + s);
                auto b = static_cast<unsigned short>(starts[i] + s + 1);
                auto c = static_cast<unsigned short>(starts[i + 1] + s + 1);
                auto d = static_cast<unsigned short>(starts[i + 1] + s);
                if (profile[i].first > 1e-5f) Triangle(m, a, b, c);
                if (profile[i + 1].first > 1e-5f) Triangle(m, a, c, d);
            }
    } else {
        // Faceted sides: each band's normal is its own slope.
        for (size_t i = 0; i + 1 < rows; ++i) {
            float dr = profile[i + 1].first - profile[i].first;
            float dy = profile[i + 1].second - profile[i].second;
            float len = std::sqrt(dr * dr + dy * dy);
            auto lo = ring(i, dy / len, -dr / len);
            auto hi = ring(i + 1, dy / len, -dr / len);
            for (int s = 0; s < segments; ++s) {
                auto a = static_cast<unsigned short>(lo + s),
                     b = static_cast<unsigned short>(lo + s + 1);
                auto c = static_cast<unsigned short>(hi + s + 1),
                     d = static_cast<unsigned short>(hi + s);
                if (profile[i].first > 1e-5f) Triangle(m, a, b, c);
                if (profile[i + 1].first > 1e-5f) Triangle(m, a, c, d);
            }
        }
    }
    auto cap = [&](size_t row, float ny) {
        if (profile[row].first <= 1e-5f) return;
        float y = profile[row].second, r = profile[row].first;
        unsigned short centre = AddVertex(m, {0, y, 0}, {0, ny, 0});
        unsigned short first = static_cast<unsigned short>(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            AddVertex(m, {r * std::cos(a), y, r * std::sin(a)}, {0, ny, 0});
        }
        for (int s = 0; s < segments; ++s)
            Triangle(m, centre, static_cast<unsigned short>(first + s),
                     static_cast<unsigned short>(first + s + 1));
    };
    cap(0, -1);
    cap(rows - 1, 1);
}

// A half-circle from the bottom pole to the top, radius 0.5; with a middle > 0 the two halves
// are squashed into caps of `cap` height and joined by a straight side (a pill in a unit box).
std::vector<std::pair<float, float>> RoundProfile(int rings, float cap, bool pill) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        float r = 0.5f * std::cos(a), y = std::sin(a);
        if (!pill) {
            p.push_back({r, 0.5f * y});
            continue;
        }
        if (i * 2 == rings) {
            p.push_back({0.5f, -0.5f + cap});
            p.push_back({0.5f, 0.5f - cap});
            continue;
        }
        p.push_back({r, y < 0 ? -0.5f + cap + cap * y : 0.5f - cap + cap * y});
    }
    return p;
}

// A soft disc on the floor: opaque in the middle, fading to nothing at the rim.
void Disc(MeshData& m) {
    const int segments = 20;
    unsigned short centre = AddVertex(m, {0, 0, 0}, {0, 1, 0}, 1, 1);
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(m, {0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, {0, 1, 0}, 1, 0);
    }
    for (int s = 0; s < segments; ++s)
        Triangle(m, centre, static_cast<unsigned short>(1 + s), static_cast<unsigned short>(2 + s));
}

// A torso: wider at the shoulders, narrow at the waist.
void Torso(MeshData& m, float shoulders, float waist) {
    Revolve(m,
            {{waist * 0.5f, -0.5f},
             {waist * 0.45f, -0.15f},
             {shoulders * 0.5f, 0.35f},
             {shoulders * 0.42f, 0.5f}},
            10);
}

// A pair of legs in one mesh: two tapered columns side by side.
void Legs(MeshData& m, float thickness) {
    for (float side : {-0.25f, 0.25f}) {
        size_t first = m.vertices.size();
        Revolve(m,
                {{0.18f * thickness, -0.5f}, {0.2f * thickness, -0.1f}, {0.25f * thickness, 0.5f}},
                8);
        for (size_t i = first; i < m.vertices.size(); ++i) m.vertices[i].position[0] += side;
    }
}

const std::vector<std::string> kNames = {
    "Box",        "BoxDark",   "Sphere", "Capsule", "Cone",        "Cylinder",
    "Plane",      "Quad",      "Disc",   "Torso",   "MuscleTorso", "Legs",
    "MuscleLegs", "RivalBody", "Gem",    "Star",    "Skirt"};
}  // namespace

const std::vector<std::string>& MeshLibrary::Names() {
    return kNames;
}

bool MeshLibrary::Build(const std::string& name, MeshData& m) {
    m = {};
    if (name == "Box") {
        Box(m, 1);
    } else if (name == "BoxDark") {
        Box(m, 0.45f);
    } else if (name == "Sphere") {
        Revolve(m, RoundProfile(8, 0, false), 12);
    } else if (name == "Capsule") {
        // Rounded ends a quarter of the height each: a pill in a unit box.
        Revolve(m, RoundProfile(8, 0.25f, true), 10);
    } else if (name == "Cone") {
        // A flared skirt shape: broad at the base, a small waist at the top.
        Revolve(m, {{0.5f, -0.5f}, {0.12f, 0.5f}}, 12, false);
    } else if (name == "Cylinder") {
        Revolve(m, {{0.5f, -0.5f}, {0.5f, 0.5f}}, 12, false);
    } else if (name == "Plane") {
        Quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    } else if (name == "Quad") {
        Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    } else if (name == "Disc") {
        Disc(m);
    } else if (name == "Torso" || name == "RivalBody") {
        Torso(m, 1, 0.8f);
    } else if (name == "MuscleTorso") {
        Torso(m, 1.2f, 0.85f);
    } else if (name == "Legs") {
        Legs(m, 1);
    } else if (name == "MuscleLegs") {
        Legs(m, 1.25f);
    } else if (name == "Skirt") {
        // An A-line skirt: its waist two thirds of its hem, so it sits over the hips.
        Revolve(m, {{0.5f, -0.5f}, {0.42f, 0.1f}, {0.33f, 0.5f}}, 16);
    } else if (name == "Gem") {
        // A cut stone: a crown over a pointed pavilion, faceted.
        Revolve(m, {{0.f, -0.5f}, {0.5f, 0.1f}, {0.3f, 0.45f}, {0.f, 0.45f}}, 6, false);
    } else if (name == "Star") {
        // A flat five-pointed star facing -Z (sparkles).
        const int points = 5;
        unsigned short centre = AddVertex(m, {0, 0, 0}, {0, 0, -1});
        for (int i = 0; i <= points * 2; ++i) {
            float a = kPi / 2 + kPi * static_cast<float>(i) / points;
            float r = i % 2 == 0 ? 0.5f : 0.2f;
            AddVertex(m, {r * std::cos(a), r * std::sin(a), 0}, {0, 0, -1});
        }
        for (int i = 0; i < points * 2; ++i)
            Triangle(m, centre, static_cast<unsigned short>(1 + i),
                     static_cast<unsigned short>(2 + i));
    } else {
        return false;
    }
    return true;
}

namespace {
// The coarse versions of the round shapes (see GpuMesh::coarse): about a third of the triangles.
bool BuildCoarse(const std::string& name, MeshData& m) {
    m = {};
    if (name == "Sphere")
        Revolve(m, RoundProfile(6, 0, false), 8);
    else if (name == "Capsule")
        Revolve(m, RoundProfile(6, 0.25f, true), 8);
    else
        return false;
    return true;
}
}  // namespace

MeshLibrary::~MeshLibrary() {
    for (auto& [name, g] : meshes_) {
        if (unknown_.count(name)) continue;  // borrowed the box's buffers
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
}

size_t MeshLibrary::LoadModels(const std::string& folder) {
    constexpr size_t kMaxModelBytes = 32u << 20;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".glb") files.push_back(entry.path());
    if (ec) {
        Log::Warning("MeshLibrary: no models folder at " + folder + " (" + ec.message() + ")");
        return 0;
    }
    std::sort(files.begin(), files.end());  // the same order, and the same winner of a clash
    size_t read = 0;
    for (const auto& file : files) {
        std::vector<uint8_t> bytes;
        std::string why;
        std::vector<GltfMeshes::Named> meshes;
        if (FileRead::Whole(file.string(), kMaxModelBytes, bytes, why) != FileRead::Result::Read ||
            !GltfMeshes::Read(bytes, meshes, why)) {
            Log::Warning("MeshLibrary: skipped " + file.string() + ": " + why);
            continue;
        }
        for (auto& m : meshes) {
            if (!models_.emplace(m.name, std::move(m.data)).second)
                Log::Warning("MeshLibrary: " + file.string() + " names a mesh '" + m.name +
                             "' already read; keeping the first");
            else
                ++read;
            ModelCatalog::Add(m.name);
        }
    }
    ModelCatalog::MarkRead();
    return read;
}

std::vector<std::string> MeshLibrary::ModelNames() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : models_) names.push_back(name);
    return names;
}

const MeshLibrary::MeshData* MeshLibrary::Model(const std::string& name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : &it->second;
}

const MeshLibrary::GpuMesh& MeshLibrary::Get(const std::string& name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second;
    if (auto model = models_.find(name); model != models_.end()) {
        GpuMesh& uploaded = meshes_.emplace(name, Upload(model->second)).first->second;
        // The buffers hold it now: the copy here would only double what the model costs. A
        // skinned model keeps it, since it is posed from that copy every frame (and picks its
        // far version as it poses it).
        if (!model->second.skin.joints.empty()) return uploaded;
        model->second = MeshData{};
        if (auto far = models_.find(name + "Far");
            far != models_.end() && far->second.skin.joints.empty()) {
            uploaded.coarse = &Get(far->first);  // a map's elements stay where they are
            uploaded.coarseBelowPixels = kFarModelBelowPixels;
        }
        return uploaded;
    }
    MeshData data;
    if (!Build(name, data)) {
        if (unknown_.insert(name).second)
            Log::Warning("MeshLibrary: no mesh named '" + name + "'; drawing a box instead");
        // The unknown name shares the box's geometry from now on, without another lookup.
        const GpuMesh box = Get("Box");
        return meshes_.emplace(name, box).first->second;
    }
    GpuMesh& built = meshes_.emplace(name, Upload(data)).first->second;
    if (BuildCoarse(name, data)) {
        built.coarse = &meshes_.emplace(name + "#coarse", Upload(data)).first->second;
        built.coarseBelowPixels = kCoarseShapeBelowPixels;
    }
    return built;
}

const MeshLibrary::GpuMesh& MeshLibrary::ForSize(const GpuMesh& mesh, float pixelRadius) {
    // A NaN (a degenerate scale) reads as near: drawing too much is the safe way to be wrong.
    return mesh.coarse && pixelRadius < mesh.coarseBelowPixels ? *mesh.coarse : mesh;
}

MeshLibrary::GpuMesh MeshLibrary::Upload(const MeshData& data) {
    GpuMesh g;
    float r2 = 0;
    for (const Vertex& v : data.vertices)
        r2 = std::max(r2, v.position[0] * v.position[0] + v.position[1] * v.position[1] +
                              v.position[2] * v.position[2]);
    g.radius = std::sqrt(r2);
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned short)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(data.indices.size());
    return g;
}
