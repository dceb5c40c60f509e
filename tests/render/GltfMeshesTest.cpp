#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/storage/FileRead.h"
#include "render/GltfMeshes.h"
#include "render/MeshLibrary.h"

namespace {

std::vector<uint8_t> ReadModel(const std::string& name) {
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_EQ(FileRead::Whole(std::string(STRUT_MODEL_DIR) + "/" + name, 32u << 20, bytes, why),
              FileRead::Result::Read)
        << why;
    return bytes;
}

std::vector<std::filesystem::path> CommittedModels() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(STRUT_MODEL_DIR))
        if (e.path().extension() == ".glb") files.push_back(e.path());
    return files;
}

// Triangles whose winding disagrees with their vertices' normals, in the world's convention
// (clockwise seen from outside, in a right-handed reading).
int WoundAgainstNormals(const MeshLibrary::MeshData& m) {
    int against = 0;
    const auto& vs = m.vertices;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = vs[m.indices[i]].position;
        const auto& b = vs[m.indices[i + 1]].position;
        const auto& c = vs[m.indices[i + 2]].position;
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float f[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        const auto& n = vs[m.indices[i]].normal;
        if (f[0] * n[0] + f[1] * n[1] + f[2] * n[2] > 0) ++against;
    }
    return against;
}

TEST(GltfMeshesTest, TheBuiltInShapesPinTheWorldsWinding) {
    for (const char* name : {"Sphere", "Box", "Gem"}) {
        MeshLibrary::MeshData m;
        ASSERT_TRUE(MeshLibrary::Build(name, m));
        EXPECT_EQ(WoundAgainstNormals(m), 0) << name;
    }
}

// Every committed model reads, fits the unit box the content sizes by (a skinned one stands at the
// rig's size instead), and faces outward the
// way the world's left-handed winding does (a reader that got the handedness wrong would show
// every model inside out).
TEST(GltfMeshesTest, CommittedModelsReadCentredInAUnitBoxAndFacingOut) {
    const auto files = CommittedModels();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::vector<GltfMeshes::Named> meshes;
        std::string why;
        ASSERT_TRUE(GltfMeshes::Read(ReadModel(file.filename().string()), meshes, why)) << why;
        ASSERT_FALSE(meshes.empty());
        for (const auto& m : meshes) {
            SCOPED_TRACE(m.name);
            ASSERT_FALSE(m.data.indices.empty());
            float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
            for (const auto& v : m.data.vertices)
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v.position[k]);
                    hi[k] = std::max(hi[k], v.position[k]);
                }
            if (m.data.skin.skinned()) {
                // A skinned mesh stands at the rig's own size: on or above the floor, within a
                // figure's height, centred across, every vertex's weights whole.
                EXPECT_GE(lo[1], -0.05f);
                EXPECT_LT(hi[1], 2.f);
                EXPECT_NEAR((lo[0] + hi[0]) / 2, 0, 0.05f);
                for (const auto& w : m.data.skin.vertexWeights)
                    ASSERT_NEAR(w[0] + w[1] + w[2] + w[3], 1, 1e-4f);
            } else {
                for (int k = 0; k < 3; ++k) {
                    EXPECT_GE(lo[k], -0.5f - 1e-3f);
                    EXPECT_LE(hi[k], 0.5f + 1e-3f);
                    EXPECT_NEAR((lo[k] + hi[k]) / 2, 0, 0.1f) << "axis " << k;
                }
            }
            const int inward = WoundAgainstNormals(m.data);
            EXPECT_LE(inward, static_cast<int>(m.data.indices.size() / 3 / 20))
                << "triangles wound against their normals";
        }
    }
}

// What is not a whole model is refused with a reason, never read past its end.
TEST(GltfMeshesTest, DamagedFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> good = ReadModel("pickups.glb");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"the header only", {good.begin(), good.begin() + 12}},
        {"cut in its binary chunk", {good.begin(), good.end() - 40}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
    };
    // A binary chunk of zeros where the geometry was: accessors still in range, so it reads;
    // a length field past the file is a refusal.
    std::vector<uint8_t> longer = good;
    longer[8] = 0xff;
    longer[9] = 0xff;
    cases.push_back({"a length past the end", longer});
    for (const auto& c : cases) {
        std::vector<GltfMeshes::Named> meshes;
        std::string why;
        EXPECT_FALSE(GltfMeshes::Read(c.bytes, meshes, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_TRUE(meshes.empty()) << c.what;
    }
}

// The library reads a folder of models beside its built-in shapes, skipping a bad file with one
// warning instead of failing the rest.
TEST(GltfMeshesTest, TheLibraryReadsAFolderAndSkipsABadFile) {
    ProcessState::Reset();
    Log::Clear();
    Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "strut-models-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(STRUT_MODEL_DIR) / "pickups.glb",
                               dir / "a.glb");
    {
        std::FILE* f = std::fopen((dir / "b.glb").c_str(), "wb");
        std::fputs("not a model", f);
        std::fclose(f);
    }
    MeshLibrary library;
    EXPECT_GT(library.LoadModels(dir.string()), 0u);
    const auto names = library.ModelNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "PickupGem"), names.end());
    int warnings = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find("skipped") != std::string::npos &&
            line.text.find("b.glb") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
