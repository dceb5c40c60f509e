/*
 * Parses a binary glTF with tinygltf and rebuilds each of its meshes as one vertex list, one
 * 16-bit index list and, where a node gives it a skin, joints and weights. Read drives it mesh by
 * mesh: ReadJoints and the blend-shape slots come first, because AddPrimitive, through AddSkin,
 * checks and fills its vertices against them. The primitives of a mesh are appended to the same
 * arrays, so each one's indices are shifted by the vertices already there. Accessor data is
 * reached only through Element, which does the bounds checks; a failure below it becomes a reason
 * in `why`, and Read then drops everything gathered so far.
 */
#include "render/GltfMeshes.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kTriangles = 4;

// The bytes of element `i` of an accessor, or null when it reaches past its buffer.
const unsigned char* Element(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i,
                             size_t elementSize) {
    // glTF refers to things by number and -1 means unset, so both ends of the range are checked
    // before each lookup.
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return nullptr;
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return nullptr;
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    // A stride of 0 means the elements are packed, so the step is the element's own size: with
    // 12-byte elements and no stride, element 2 covers bytes 24 to 35 after the two offsets. An
    // interleaved view gives the distance from one vertex to the next instead.
    const size_t stride = v.byteStride ? v.byteStride : elementSize;
    const size_t at = v.byteOffset + a.byteOffset + i * stride;
    // The element must end inside its view and also inside the bytes really loaded, since a view
    // can claim more than its buffer holds.
    if (at + elementSize > v.byteOffset + v.byteLength || at + elementSize > data.size())
        return nullptr;
    return data.data() + at;
}

// Reads `count` floats of element `i`, normalising integer components as glTF defines.
bool Floats(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, int count,
            float* out) {
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    // An accessor may have more components than asked for, and the extra ones are ignored; one
    // with fewer is refused rather than half read.
    if (componentSize <= 0 || components < count) return false;
    // The size covers all the components, not just the `count` wanted, because it also serves as
    // the stride of packed data.
    const unsigned char* p =
        Element(m, a, i, static_cast<size_t>(componentSize) * static_cast<size_t>(components));
    if (!p) return false;
    for (int c = 0; c < count; ++c) {
        const unsigned char* q = p + c * componentSize;
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                // Copied rather than read through a cast pointer, as nothing here ensures that the
                // bytes are aligned for a float.
                std::memcpy(&out[c], q, 4);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                // The largest integer maps to 1: a byte of 51 becomes 0.2, and 255 becomes 1.
                out[c] = *q / 255.f;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, q, 2);
                out[c] = s / 65535.f;
                break;
            }
            default:
                // The component type is the same for every `c`, so this is reached on the first
                // pass and `out` still holds the caller's defaults.
                return false;
        }
    }
    return true;
}

// Widens an index of 1, 2 or 4 bytes to 32 bits. The value is not compared with any vertex count
// here; AddPrimitive does that before it narrows it again.
bool Index(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, uint32_t& out) {
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size != 1 && size != 2 && size != 4) return false;
    const unsigned char* p = Element(m, a, i, static_cast<size_t>(size));
    if (!p) return false;
    if (size == 1) {
        out = *p;
    } else if (size == 2) {
        uint16_t s;
        std::memcpy(&s, p, 2);
        out = s;
    } else {
        std::memcpy(&out, p, 4);
    }
    return true;
}

// Null stands both for an attribute the primitive does not have and for one whose accessor number
// is out of range, so callers treat the two alike.
const tinygltf::Accessor* Attribute(const tinygltf::Model& m, const tinygltf::Primitive& p,
                                    const char* name) {
    auto it = p.attributes.find(name);
    if (it == p.attributes.end() || it->second < 0 ||
        it->second >= static_cast<int>(m.accessors.size()))
        return nullptr;
    return &m.accessors[static_cast<size_t>(it->second)];
}

// Where a mesh's skin binds it: the skin of the first node that draws the mesh, or null.
const tinygltf::Skin* SkinOf(const tinygltf::Model& m, int meshIndex) {
    // A node that draws the mesh without a usable skin is passed over, so a later node can still
    // supply one. If several do, the first in file order wins.
    for (const tinygltf::Node& n : m.nodes)
        if (n.mesh == meshIndex && n.skin >= 0 && n.skin < static_cast<int>(m.skins.size()))
            return &m.skins[static_cast<size_t>(n.skin)];
    return nullptr;
}

// The skin's joints by node name, each where it stood at the bind (the origin carried through
// the inverse of its inverse bind matrix), in world axes.
bool ReadJoints(const tinygltf::Model& m, const tinygltf::Skin& skin, SkinData& out,
                std::string& why) {
    const tinygltf::Accessor* ibm =
        skin.inverseBindMatrices >= 0 &&
                skin.inverseBindMatrices < static_cast<int>(m.accessors.size())
            ? &m.accessors[static_cast<size_t>(skin.inverseBindMatrices)]
            : nullptr;
    for (size_t j = 0; j < skin.joints.size(); ++j) {
        const int node = skin.joints[j];
        if (node < 0 || node >= static_cast<int>(m.nodes.size())) {
            why = "a joint that is no node";
            return false;
        }
        // The file's order is kept, because the vertices' joint numbers are positions in this
        // list.
        out.joints.push_back(m.nodes[static_cast<size_t>(node)].name);
        // Without inverse bind matrices the joint stays at the origin, which matches glTF's
        // default of identity matrices.
        std::array<float, 3> at{0, 0, 0};
        if (ibm) {
            float a[16];
            // ReadJoints needs one 4x4 matrix per joint; more than that is accepted and the rest
            // go unread.
            if (ibm->type != TINYGLTF_TYPE_MAT4 || ibm->count < skin.joints.size() ||
                !Floats(m, *ibm, j, 16, a)) {
                why = "inverse bind matrices that do not cover the joints";
                return false;
            }
            // Solve A·p + t = 0 for the joint's position p (A the upper 3x3, column-major).
            const float c00 = a[5] * a[10] - a[9] * a[6], c01 = a[8] * a[6] - a[4] * a[10],
                        c02 = a[4] * a[9] - a[8] * a[5];
            const float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
            // The solution below divides by this determinant. A uniform scale of 0.01 gives about
            // 1e-6 and passes; a flattened matrix gives about 0 and is refused.
            if (std::fabs(det) < 1e-12f) {
                why = "an inverse bind matrix that cannot be inverted";
                return false;
            }
            // The translation is in elements 12 to 14 and is negated here to move it to the
            // right-hand side. With no rotation and a translation of (-0.2, -1.5, 0), the joint
            // solves to (0.2, 1.5, 0).
            const float t[3] = {-a[12], -a[13], -a[14]};
            // Cramer's rule, columns of A being (a0 a1 a2), (a4 a5 a6), (a8 a9 a10).
            auto det3 = [](const float* c0, const float* c1, const float* c2) {
                return c0[0] * (c1[1] * c2[2] - c2[1] * c1[2]) -
                       c1[0] * (c0[1] * c2[2] - c2[1] * c0[2]) +
                       c2[0] * (c0[1] * c1[2] - c1[1] * c0[2]);
            };
            const float* c0 = &a[0];
            const float* c1 = &a[4];
            const float* c2 = &a[8];
            at = {det3(t, c1, c2) / det, det3(c0, t, c2) / det, det3(c0, c1, t) / det};
            // Mirrored like the vertices in AddPrimitive, so joints and mesh stay in the same
            // axes; the joint at x 0.2 ends up at -0.2.
            at[0] = -at[0];
        }
        out.bindPositions.push_back(at);
    }
    // The comma expression sets the reason and yields false, so an empty skin fails with its
    // message in a single return.
    return !out.joints.empty() || (why = "a skin without joints", false);
}

// Reads a vertex's four joint numbers. Unlike Floats it leaves integers unscaled, since they are
// positions in the joint list and not fractions.
bool Uints(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i,
           std::array<uint16_t, 4>& out) {
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if ((size != 1 && size != 2) || components != 4) return false;
    const unsigned char* p = Element(m, a, i, static_cast<size_t>(size) * 4);
    if (!p) return false;
    for (size_t c = 0; c < 4; ++c) {
        if (size == 1) {
            out[c] = p[c];
        } else {
            std::memcpy(&out[c], p + 2 * c, 2);
        }
    }
    return true;
}

// The primitive's joints, weights and blend shapes for its `count` vertices, appended to the
// mesh's. `targets` is how many blend shapes the mesh has (every primitive carries them all).
bool AddSkin(const tinygltf::Model& m, const tinygltf::Primitive& p, size_t count, size_t targets,
             SkinData& out, std::string& why) {
    if (out.skinned()) {
        const tinygltf::Accessor* joints = Attribute(m, p, "JOINTS_0");
        const tinygltf::Accessor* weights = Attribute(m, p, "WEIGHTS_0");
        for (size_t i = 0; i < count; ++i) {
            std::array<uint16_t, 4> j{0, 0, 0, 0};
            // If either attribute is absent, these defaults hold and the vertex follows joint 0
            // alone with full weight.
            float w[4] = {1, 0, 0, 0};
            if (joints && weights && (!Uints(m, *joints, i, j) || !Floats(m, *weights, i, 4, w))) {
                why = "joints or weights out of their buffer";
                return false;
            }
            float total = 0;
            for (size_t k = 0; k < 4; ++k) {
                // Only a slot with weight has to name a real joint; exporters commonly leave
                // filler in the unused ones.
                if (w[k] > 0 && j[k] >= out.joints.size()) {
                    why = "a vertex bound to a joint past the skin's";
                    return false;
                }
                total += std::max(w[k], 0.f);
            }
            std::array<float, 4> normalised{1, 0, 0, 0};
            // Negative weights count as 0 and the rest are scaled to add up to 1: 0.5 and 0.3
            // become 0.625 and 0.375. A vertex with next to no weight would divide by almost zero,
            // so it is bound wholly to joint 0 instead.
            if (total > 1e-6f)
                for (size_t k = 0; k < 4; ++k) normalised[k] = std::max(w[k], 0.f) / total;
            else
                j = {0, 0, 0, 0};
            out.vertexJoints.push_back(j);
            out.vertexWeights.push_back(normalised);
        }
    }
    // Target `t` must mean the same shape in each primitive, as their offsets are appended to one
    // list per shape.
    if (targets && p.targets.size() != targets) {
        why = "primitives with different blend shapes";
        return false;
    }
    for (size_t t = 0; t < targets; ++t) {
        SkinData::Target& target = out.targets[t];
        const auto& attributes = p.targets[t];
        auto read = [&](const char* name, std::vector<std::array<float, 3>>& into) {
            auto it = attributes.find(name);
            const tinygltf::Accessor* a = it != attributes.end() && it->second >= 0 &&
                                                  it->second < static_cast<int>(m.accessors.size())
                                              ? &m.accessors[static_cast<size_t>(it->second)]
                                              : nullptr;
            // An offset is pushed for each vertex even when the shape lacks this attribute, as
            // zeros, so that the lists stay in step with the mesh's vertices.
            for (size_t i = 0; i < count; ++i) {
                float d[3] = {0, 0, 0};
                if (a && (a->count < count || !Floats(m, *a, i, 3, d))) return false;
                // These are offsets from the base shape, and they need the same mirrored x as the
                // positions they are added to.
                into.push_back({-d[0], d[1], d[2]});
            }
            return true;
        };
        if (!read("POSITION", target.position) || !read("NORMAL", target.normal)) {
            why = "a blend shape out of its buffer";
            return false;
        }
    }
    return true;
}

// Appends one primitive to the mesh. On failure `out` may already hold some of its vertices, so
// the caller must discard the mesh, as Read does.
bool AddPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p,
                  MeshLibrary::MeshData& out, std::string& why) {
    // tinygltf leaves the mode at -1 when it is unset, and glTF's default mode is triangles.
    if (p.mode != -1 && p.mode != kTriangles) {
        why = "a primitive that is not triangles";
        return false;
    }
    const tinygltf::Accessor* position = Attribute(m, p, "POSITION");
    if (!position) {
        why = "a primitive without positions";
        return false;
    }
    const tinygltf::Accessor* normal = Attribute(m, p, "NORMAL");
    const tinygltf::Accessor* color = Attribute(m, p, "COLOR_0");
    std::array<float, 4> tint{1, 1, 1, 1};
    if (p.material >= 0 && p.material < static_cast<int>(m.materials.size())) {
        const std::vector<double>& f =
            m.materials[static_cast<size_t>(p.material)].pbrMetallicRoughness.baseColorFactor;
        for (size_t c = 0; c < 4 && c < f.size(); ++c) tint[c] = static_cast<float>(f[c]);
    }
    const size_t base = out.vertices.size();
    // The limit is on the whole mesh, not on one primitive: 40000 vertices followed by 30000 are
    // refused. With at most 65535 vertices the highest index is 65534, so the narrowing casts
    // further down lose nothing.
    if (base + position->count > std::numeric_limits<unsigned short>::max()) {
        why = "more vertices than 16-bit indices reach";
        return false;
    }
    for (size_t i = 0; i < position->count; ++i) {
        MeshLibrary::Vertex v{};
        // A primitive without normals gets ones pointing up, and one without colours gets white,
        // which leaves just the material's tint.
        float n[3] = {0, 1, 0};
        float c[4] = {1, 1, 1, 1};
        if (!Floats(m, *position, i, 3, v.position) || (normal && !Floats(m, *normal, i, 3, n)) ||
            (color &&
             !Floats(
                 m, *color, i,
                 tinygltf::GetNumComponentsInType(static_cast<uint32_t>(color->type)) >= 4 ? 4 : 3,
                 c))) {
            why = "an accessor out of its buffer";
            return false;
        }
        v.position[0] = -v.position[0];
        v.normal[0] = -n[0];
        v.normal[1] = n[1];
        v.normal[2] = n[2];
        // The tint is multiplied in per channel, alpha included: a vertex colour of 0.5 under a
        // factor of 0.8 is stored as 0.4. A three-component colour keeps the alpha of 1 set above.
        for (int k = 0; k < 4; ++k) v.color[k] = c[k] * tint[static_cast<size_t>(k)];
        out.vertices.push_back(v);
    }
    // AddSkin appends one entry per vertex just added, in the same order, so entry `i` of the
    // skin's lists belongs to vertex `i` of the mesh.
    if (!AddSkin(m, p, position->count, out.skin.targets.size(), out.skin, why)) return false;
    std::vector<uint32_t> indices;
    if (p.indices >= 0 && p.indices < static_cast<int>(m.accessors.size())) {
        const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(p.indices)];
        indices.resize(a.count);
        for (size_t i = 0; i < a.count; ++i)
            if (!Index(m, a, i, indices[i])) {
                why = "an accessor out of its buffer";
                return false;
            }
    } else {
        // A primitive without indices uses its vertices in order, each three making a triangle.
        for (uint32_t i = 0; i < position->count; ++i) indices.push_back(i);
    }
    if (indices.size() % 3 != 0) {
        why = "a triangle list whose length is not a multiple of three";
        return false;
    }
    for (size_t i = 0; i < indices.size(); i += 3) {
        // Mirroring x alone turns a glTF front face (counter-clockwise, right-handed) into
        // the world's (clockwise in a right-handed reading), so the order stays.
        for (size_t k = 0; k < 3; ++k) {
            // Indices count from the primitive's own first vertex, so they are checked against its
            // own count before `base` is added. With 100 vertices already in the mesh, index 2 is
            // stored as 102.
            if (indices[i + k] >= position->count) {
                why = "an index past its vertices";
                return false;
            }
            out.indices.push_back(static_cast<unsigned short>(base + indices[i + k]));
        }
    }
    return true;
}

// Stands in for tinygltf's image decoder, which the defines at the top leave out. It must report
// success, or a file with embedded images would fail to load.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    return true;  // nothing here draws textures yet
}

}  // namespace

bool GltfMeshes::Read(const std::vector<uint8_t>& glb, std::vector<Named>& out, std::string& why) {
    out.clear();
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    // The loader takes its length as an unsigned int, so a larger buffer is refused before the
    // cast could cut its size short.
    if (glb.size() > std::numeric_limits<unsigned int>::max() ||
        !loader.LoadBinaryFromMemory(&model, &error, &warning, glb.data(),
                                     static_cast<unsigned int>(glb.size()))) {
        // The loader's own message is preferred when it gives one; its warnings are not passed on.
        why = error.empty() ? "not a glTF binary" : error;
        return false;
    }
    for (size_t index = 0; index < model.meshes.size(); ++index) {
        const tinygltf::Mesh& mesh = model.meshes[index];
        Named named{mesh.name, {}};
        SkinData& skin = named.data.skin;
        // A mesh that no node gives a skin has a null `s` and carries on as a rigid one.
        if (const tinygltf::Skin* s = SkinOf(model, static_cast<int>(index));
            s && !ReadJoints(model, *s, skin, why)) {
            why = "mesh '" + mesh.name + "': " + why;
            out.clear();
            return false;
        }
        // Blend shapes by the names the exporter keeps in the mesh's extras; a shape without
        // one is known by its number.
        const size_t targets = mesh.primitives.empty() ? 0 : mesh.primitives[0].targets.size();
        // Static, so that `names` can refer to a lasting empty value when the extras are not an
        // object; the IsArray test below then fails and the numbers are used.
        static const tinygltf::Value kNone;
        const tinygltf::Value& names =
            mesh.extras.IsObject() ? mesh.extras.Get("targetNames") : kNone;
        for (size_t t = 0; t < targets; ++t) {
            // A short list of names is allowed: three shapes with the single name "smile" become
            // "smile", "1" and "2".
            std::string name = std::to_string(t);
            if (names.IsArray() && t < names.ArrayLen() &&
                names.Get(static_cast<int>(t)).IsString())
                name = names.Get(static_cast<int>(t)).Get<std::string>();
            // The slots must exist before the primitives are read, since AddSkin writes into them
            // by number.
            skin.targets.push_back({name, {}, {}});
        }
        for (const tinygltf::Primitive& p : mesh.primitives)
            if (!AddPrimitive(model, p, named.data, why)) {
                why = "mesh '" + mesh.name + "': " + why;
                // One bad mesh rejects the whole file, so a caller gets either all the meshes or
                // an empty list.
                out.clear();
                return false;
            }
        // Names are not checked for duplicates here; MeshLibrary::LoadModels keeps the first of a
        // name and warns about the others.
        out.push_back(std::move(named));
    }
    return true;
}
