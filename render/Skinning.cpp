/*
 * Does the arithmetic of skinning on the CPU, with column-major 4x4 matrices whose translation
 * sits in elements 12 to 14. BoneWorld builds a bone's placement, JointMatrix makes it apply to
 * vertices in bind space, and Pose blends vertices through those matrices after adding the blend
 * shapes.
 */
#include "render/Skinning.h"

#include <cmath>

Skinning::Matrix Skinning::BoneWorld(const float p[3], const float q[4], const float s[3]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    // Columns of the rotation, each scaled by its axis.
    const float r[3][3] = {
        {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
        {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
        {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)},
    };
    Matrix m{};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) m[static_cast<size_t>(c * 4 + k)] = r[c][k] * s[c];
    m[12] = p[0];
    m[13] = p[1];
    m[14] = p[2];
    m[15] = 1;
    return m;
}

// Equals world times a shift by -bind. With an unrotated, unscaled bone now at y = 2 and bound at
// y = 1, the translation is 1, so a vertex at 1.5 lands at 2.5.
Skinning::Matrix Skinning::JointMatrix(const Matrix& world, const std::array<float, 3>& bind) {
    Matrix m = world;
    for (int k = 0; k < 3; ++k)
        m[static_cast<size_t>(12 + k)] =
            world[static_cast<size_t>(12 + k)] -
            (world[static_cast<size_t>(k)] * bind[0] + world[static_cast<size_t>(4 + k)] * bind[1] +
             world[static_cast<size_t>(8 + k)] * bind[2]);
    return m;
}

void Skinning::Pose(const MeshLibrary::MeshData& model, const std::vector<float>& weights,
                    const std::vector<Matrix>& joints, std::vector<MeshLibrary::Vertex>& out) {
    const SkinData& skin = model.skin;
    out = model.vertices;
    // Blend shapes come first because their offsets are in rest space and must turn with the
    // bones.
    for (size_t t = 0; t < skin.targets.size() && t < weights.size(); ++t) {
        const float w = weights[t];
        if (w == 0) continue;
        const SkinData::Target& target = skin.targets[t];
        const bool normals = target.normal.size() == out.size();
        for (size_t i = 0; i < out.size() && i < target.position.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                out[i].position[k] += w * target.position[i][static_cast<size_t>(k)];
                if (normals) out[i].normal[k] += w * target.normal[i][static_cast<size_t>(k)];
            }
        }
    }
    // Without influences for every vertex, the result stays blend-shaped but unposed.
    if (skin.vertexJoints.size() != out.size() || skin.vertexWeights.size() != out.size()) return;
    for (size_t i = 0; i < out.size(); ++i) {
        float p[3] = {0, 0, 0}, n[3] = {0, 0, 0}, total = 0;
        const float* rp = out[i].position;
        const float* rn = out[i].normal;
        for (size_t k = 0; k < 4; ++k) {
            const float w = skin.vertexWeights[i][k];
            const size_t j = skin.vertexJoints[i][k];
            if (w <= 0 || j >= joints.size()) continue;
            const Matrix& m = joints[j];
            for (size_t r = 0; r < 3; ++r) {
                p[r] += w * (m[r] * rp[0] + m[4 + r] * rp[1] + m[8 + r] * rp[2] + m[12 + r]);
                // Normals are directions, so the translation is left out.
                n[r] += w * (m[r] * rn[0] + m[4 + r] * rn[1] + m[8 + r] * rn[2]);
            }
            total += w;
        }
        if (total <= 0) continue;
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int r = 0; r < 3; ++r) {
            // Dividing by the total makes up for skipped influences: with 0.5 and 0.3 left, the
            // shares become 0.625 and 0.375.
            out[i].position[r] = p[r] / total;
            out[i].normal[r] = length > 1e-8f ? n[r] / length : rn[r];
        }
    }
}
