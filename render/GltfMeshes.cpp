#include "render/GltfMeshes.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <array>
#include <cstring>
#include <limits>

namespace {

constexpr int kTriangles = 4;

// The bytes of element `i` of an accessor, or null when it reaches past its buffer.
const unsigned char* Element(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i,
                             size_t elementSize) {
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return nullptr;
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return nullptr;
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    const size_t stride = v.byteStride ? v.byteStride : elementSize;
    const size_t at = v.byteOffset + a.byteOffset + i * stride;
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
    if (componentSize <= 0 || components < count) return false;
    const unsigned char* p =
        Element(m, a, i, static_cast<size_t>(componentSize) * static_cast<size_t>(components));
    if (!p) return false;
    for (int c = 0; c < count; ++c) {
        const unsigned char* q = p + c * componentSize;
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                std::memcpy(&out[c], q, 4);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out[c] = *q / 255.f;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, q, 2);
                out[c] = s / 65535.f;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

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

const tinygltf::Accessor* Attribute(const tinygltf::Model& m, const tinygltf::Primitive& p,
                                    const char* name) {
    auto it = p.attributes.find(name);
    if (it == p.attributes.end() || it->second < 0 ||
        it->second >= static_cast<int>(m.accessors.size()))
        return nullptr;
    return &m.accessors[static_cast<size_t>(it->second)];
}

bool AddPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p,
                  MeshLibrary::MeshData& out, std::string& why) {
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
    if (base + position->count > std::numeric_limits<unsigned short>::max()) {
        why = "more vertices than 16-bit indices reach";
        return false;
    }
    for (size_t i = 0; i < position->count; ++i) {
        MeshLibrary::Vertex v{};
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
        for (int k = 0; k < 4; ++k) v.color[k] = c[k] * tint[static_cast<size_t>(k)];
        out.vertices.push_back(v);
    }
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
            if (indices[i + k] >= position->count) {
                why = "an index past its vertices";
                return false;
            }
            out.indices.push_back(static_cast<unsigned short>(base + indices[i + k]));
        }
    }
    return true;
}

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
    if (glb.size() > std::numeric_limits<unsigned int>::max() ||
        !loader.LoadBinaryFromMemory(&model, &error, &warning, glb.data(),
                                     static_cast<unsigned int>(glb.size()))) {
        why = error.empty() ? "not a glTF binary" : error;
        return false;
    }
    for (const tinygltf::Mesh& mesh : model.meshes) {
        Named named{mesh.name, {}};
        for (const tinygltf::Primitive& p : mesh.primitives)
            if (!AddPrimitive(model, p, named.data, why)) {
                why = "mesh '" + mesh.name + "': " + why;
                out.clear();
                return false;
            }
        out.push_back(std::move(named));
    }
    return true;
}
