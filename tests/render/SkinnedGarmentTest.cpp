// The skirts and tops skinned to the figures' rig (garments.glb's SkirtPencilSkin, TopCorsetSkin
// and the rest): posed by a figure's own bones, a hem goes with a swung thigh and a top with the
// bent spine and the body under it; without the models the rigid piece draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/art/Figure.h"
#include "content/art/FigureSkin.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ModelCatalog.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/storage/FileRead.h"
#include "render/GltfMeshes.h"
#include "render/SkinnedBodies.h"
#include "render/Skinning.h"
#include "tests/support/ProcessTest.h"

namespace {

const std::string kModels = std::string(STRUT_TEST_SOURCE_DIR) + "/../../content/art/models/";
const std::string kGarments = kModels + "garments.glb";

class SkinnedGarmentTest : public EngineProcessTest {
  protected:
    void TearDown() override {
        ModelCatalog::Clear();
        EngineProcessTest::TearDown();
    }
    static bool ReadMesh(const std::string& name, MeshLibrary::MeshData& out,
                         const std::string& file = kGarments) {
        std::vector<uint8_t> bytes;
        std::string why;
        if (FileRead::Whole(file, 64u << 20, bytes, why) != FileRead::Result::Read) {
            ADD_FAILURE() << why;
            return false;
        }
        std::vector<GltfMeshes::Named> meshes;
        if (!GltfMeshes::Read(bytes, meshes, why)) {
            ADD_FAILURE() << why;
            return false;
        }
        for (GltfMeshes::Named& m : meshes)
            if (m.name == name) {
                out = std::move(m.data);
                return true;
            }
        ADD_FAILURE() << "no mesh " << name << " in " << file;
        return false;
    }
    static void Models(const std::vector<std::string>& names) {
        ModelCatalog::Clear();
        for (const std::string& n : names) ModelCatalog::Add(n);
        ModelCatalog::MarkRead();
    }
    static SkinnedMeshRenderer* SkinnedPiece(SceneObject& garment,
                                             const char* piece = "skirtPiece") {
        Transform* t = garment.transform().Find(piece);
        return t ? t->gameObject().GetComponent<SkinnedMeshRenderer>() : nullptr;
    }
    Engine engine;
};

TEST_F(SkinnedGarmentTest, TheHemGoesWithTheThighOfItsSideAndTheWaistStays) {
    MeshLibrary::MeshData skirt;
    ASSERT_TRUE(ReadMesh("SkirtPencilSkin", skirt));
    ASSERT_TRUE(skirt.skin.skinned());
    Models({"FigureSkin", "FigureFace", "SkirtPencilSkin"});
    SceneObject* o = engine.CreateObject("figure");
    Figure f = BuildFigure(*o, FigureBuild{});
    ASSERT_NE(f.skin, nullptr);
    SceneObject* piece = AddSkirt(f, "skirt", {{1, 0, 0, 1}, {1, 1, 1, 1}, 1});
    SkinnedMeshRenderer* r = SkinnedPiece(*piece);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMesh().name, "SkirtPencilSkin");
    EXPECT_EQ(r->rootBone, &f.Bone(HumanBone::Hips).transform());
    EXPECT_FALSE(piece->GetComponent<MeshRenderer>()->isVisible()) << "the rigid piece is put away";

    auto posed = [&] {
        std::vector<MeshLibrary::Vertex> out;
        Skinning::Pose(skirt, {}, SkinnedBodies::JointMatrices(*r, skirt.skin), out);
        return out;
    };
    const std::vector<MeshLibrary::Vertex> rest = posed();
    ASSERT_EQ(rest.size(), skirt.vertices.size());
    // The left thigh swung forward, as in a stride: a point of that thigh's moves as far as the
    // hem beside it should.
    Transform& thigh = f.Bone(HumanBone::LeftUpperLeg).transform();
    const Vector3 hip = thigh.position();
    thigh.SetLocalRotation(Quaternion::Euler(-35, 0, 0));
    const std::vector<MeshLibrary::Vertex> bent = posed();
    const float hipsY = f.Bone(HumanBone::Hips).transform().position().y;
    int hem = 0, waist = 0, otherSide = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const float* was = rest[i].position;
        const float* now = bent[i].position;
        const float moved = std::hypot(now[0] - was[0], now[1] - was[1], now[2] - was[2]);
        const float below = hip.y - was[1];  // how far under the hip joint
        // A point a thigh carries rigidly moves 2·d·sin(35°/2) at d from the joint.
        const float carried = 2 * below * std::sin(17.5f * 3.14159265f / 180);
        if (was[1] > hipsY - 0.02f) {
            EXPECT_LT(moved, 1e-3f) << "waist vertex " << i;
            ++waist;
        } else if (below > 0.3f && was[0] < -0.06f) {
            EXPECT_GT(moved, 0.8f * carried) << "left hem vertex " << i;
            ++hem;
        } else if (below > 0.3f && was[0] > 0.06f) {
            EXPECT_LT(moved, 0.05f * carried) << "right hem vertex " << i;
            ++otherSide;
        }
    }
    EXPECT_GT(hem, 10);
    EXPECT_GT(waist, 10);
    EXPECT_GT(otherSide, 10);
}

// Each top on a bent figure moves as the body's skin under it does (a point of the top as the
// body's nearest vertex), so the skin does not come through: all six with the spine bent, and
// the puffed sleeves with an arm raised.
TEST_F(SkinnedGarmentTest, ATopGoesWithTheBodyUnderIt) {
    MeshLibrary::MeshData body;
    ASSERT_TRUE(ReadMesh("FigureSkin", body, kModels + "figures.glb"));
    struct Case {
        int style;
        const char* mesh;
        HumanBone bone;
        Vector3 euler;
        float outFrom;  // only the points at least this far out of the middle (the sleeves)
    };
    const Case cases[] = {
        {0, "TopCorset", HumanBone::Spine, {35, 0, 0}, 0},
        {1, "TopTube", HumanBone::Spine, {-30, 0, 15}, 0},
        {2, "TopSequin", HumanBone::Spine, {0, 0, 30}, 0},
        {3, "TopPeplum", HumanBone::Spine, {35, 0, 0}, 0},
        {4, "TopBustier", HumanBone::Spine, {0, 25, 25}, 0},
        {5, "TopPuff", HumanBone::Spine, {35, 0, 0}, 0},
        {5, "TopPuff", HumanBone::LeftUpperArm, {0, 0, -40}, 0.27f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mesh) + " bending bone " +
                     std::to_string(static_cast<int>(c.bone)));
        const std::string name = std::string(c.mesh) + "Skin";
        MeshLibrary::MeshData top;
        ASSERT_TRUE(ReadMesh(name, top));
        ASSERT_TRUE(top.skin.skinned());
        Models({"FigureSkin", "FigureFace", name});
        Figure f = BuildFigure(*engine.CreateObject("figure"), FigureBuild{});
        ASSERT_NE(f.skin, nullptr);
        SceneObject* piece = AddTop(f, "top", {{1, 0, 0, 1}, {1, 1, 1, 1}, c.style});
        SkinnedMeshRenderer* r = SkinnedPiece(*piece, "topPiece");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sharedMesh().name, name);
        EXPECT_FALSE(piece->GetComponent<MeshRenderer>()->isVisible());

        auto posed = [&](const MeshLibrary::MeshData& m) {
            std::vector<MeshLibrary::Vertex> out;
            Skinning::Pose(m, {}, SkinnedBodies::JointMatrices(*r, m.skin), out);
            return out;
        };
        // The top as the skin under it would carry it: each point on the joints and weights of
        // the body's nearest vertex (a top stands off the body, so the nearest of the trunk's
        // own vertices for the spine, any for a sleeve).
        const std::vector<MeshLibrary::Vertex> topRest = posed(top), bodyRest = posed(body);
        auto onTrunk = [&](size_t j) {
            for (int k = 0; k < 4; ++k) {
                const std::string& joint = body.skin.joints[body.skin.vertexJoints[j][k]];
                if (body.skin.vertexWeights[j][k] > 0 && joint != "hips" && joint != "spine" &&
                    joint != "chest" && joint != "neck")
                    return false;
            }
            return true;
        };
        MeshLibrary::MeshData underIt = top;
        underIt.skin = body.skin;
        underIt.skin.targets.clear();
        underIt.skin.vertexJoints.assign(topRest.size(), {});
        underIt.skin.vertexWeights.assign(topRest.size(), {});
        std::vector<bool> checks(topRest.size(), false);
        for (size_t i = 0; i < topRest.size(); ++i) {
            const float* p = topRest[i].position;
            checks[i] = std::fabs(p[0]) >= c.outFrom;
            size_t near = 0;
            float best = 1e9f;
            for (size_t j = 0; j < bodyRest.size(); ++j) {
                const float* q = bodyRest[j].position;
                const float d = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
                if (d < best && (c.outFrom > 0 || onTrunk(j))) best = d, near = j;
            }
            underIt.skin.vertexJoints[i] = body.skin.vertexJoints[near];
            underIt.skin.vertexWeights[i] = body.skin.vertexWeights[near];
        }
        f.Bone(c.bone).transform().SetLocalRotation(
            Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        const std::vector<MeshLibrary::Vertex> bent = posed(top), carriedBy = posed(underIt);
        int checked = 0, carried = 0;
        float worst = 0;
        for (size_t i = 0; i < topRest.size(); ++i) {
            if (!checks[i]) continue;
            const float* was = topRest[i].position;
            const float* now = bent[i].position;
            const float* want = carriedBy[i].position;
            const float apart = std::hypot(now[0] - want[0], now[1] - want[1], now[2] - want[2]);
            worst = std::max(worst, apart);
            ++checked;
            if (std::hypot(now[0] - was[0], now[1] - was[1], now[2] - was[2]) > 0.04f) ++carried;
        }
        // A top stands off the body and is weighed where it is, so round the spine joint its
        // blend runs a little apart from the skin's (2 to 4 cm at this bend).
        EXPECT_LT(worst, 0.05f) << "a point of the top parts from the skin under it";
        EXPECT_GT(checked, 20);
        EXPECT_GT(carried, checked / 5) << "the bend carries the top";
    }
}

// The nearest of a mesh's vertices to a point, among those within `reach` of it, through a grid
// of cells `reach` across.
class NearestVertex {
  public:
    NearestVertex(const std::vector<MeshLibrary::Vertex>& v, float reach) : v_(v), cell_(reach) {
        for (size_t i = 0; i < v.size(); ++i) cells_[Key(v[i].position, 0, 0, 0)].push_back(i);
    }
    // -1 when none is within reach.
    long Find(const float* p, float& distance) const {
        long best = -1;
        distance = cell_;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = cells_.find(Key(p, dx, dy, dz));
                    if (it == cells_.end()) continue;
                    for (size_t i : it->second) {
                        const float* q = v_[i].position;
                        const float d = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
                        if (d < distance) distance = d, best = static_cast<long>(i);
                    }
                }
        return best;
    }

  private:
    std::tuple<int, int, int> Key(const float* p, int dx, int dy, int dz) const {
        return {static_cast<int>(std::floor(p[0] / cell_)) + dx,
                static_cast<int>(std::floor(p[1] / cell_)) + dy,
                static_cast<int>(std::floor(p[2] / cell_)) + dz};
    }
    const std::vector<MeshLibrary::Vertex>& v_;
    float cell_;
    std::map<std::tuple<int, int, int>, std::vector<size_t>> cells_;
};

// Each skirt and top has the body's blend shapes, carried from the skin under it: with a shape
// at full on the body and on the garment alike, the garment's points that stood off the skin
// stay off it (wide hips or a muscled build do not come through a skirt or a bustier) and stay
// as close (a thin waist does not leave a top standing off it). The garments without their
// shapes would fail that, which shows the check sees the fault.
TEST_F(SkinnedGarmentTest, AGarmentTakesTheBodysShapesWithTheSkinUnderIt) {
    MeshLibrary::MeshData body;
    ASSERT_TRUE(ReadMesh("FigureSkin", body, kModels + "figures.glb"));
    auto weights = [](const MeshLibrary::MeshData& m, const std::string& shape) {
        std::vector<float> w(m.skin.targets.size(), 0.f);
        for (size_t t = 0; t < w.size(); ++t)
            if (m.skin.targets[t].name == shape) w[t] = 1;
        return w;
    };
    auto has = [](const MeshLibrary::MeshData& m, const std::string& shape) {
        for (const SkinData::Target& t : m.skin.targets)
            if (t.name == shape) return true;
        return false;
    };
    // The shapes that reach each kind of garment: the hips and the muscled thighs a skirt, the
    // bust, the waist and the muscled chest a top.
    const std::vector<std::string> skirtShapes{"Broad", "Hips"},
        topShapes{"Broad", "Bust", "Waist"};
    // (The mermaid gown and the ballgown stand too far off the skin for a shape to reach.)
    const char* const meshes[] = {"SkirtMini",  "SkirtPencil", "SkirtPleated", "SkirtTutu",
                                  "TopCorset",  "TopTube",     "TopSequin",    "TopPeplum",
                                  "TopBustier", "TopPuff"};
    // The points of a garment outside the skin at rest and within kNear of it (as far as the
    // shapes move the skin, and more) are the ones the body could come through or leave.
    constexpr float kNear = 0.06f, kOff = 0.002f, kThrough = -0.003f, kStandsOff = 0.012f;
    // The skin a garment's point lies over: the trunk's and the legs' (the hands hang beside a
    // skirt, the arms beside a top), or an arm's for a sleeve's point.
    auto onArm = [](const MeshLibrary::MeshData& m, size_t i) {
        float arm = 0;
        for (int k = 0; k < 4; ++k) {
            const std::string& joint = m.skin.joints[m.skin.vertexJoints[i][k]];
            if (joint.find("Arm") != std::string::npos || joint.find("Hand") != std::string::npos)
                arm += m.skin.vertexWeights[i][k];
        }
        return arm > 0.5f;
    };
    auto trunk = [&](const std::vector<MeshLibrary::Vertex>& points) {
        std::vector<MeshLibrary::Vertex> kept;
        for (size_t i = 0; i < points.size(); ++i)
            if (!onArm(body, i)) kept.push_back(points[i]);
        return kept;
    };
    const std::vector<MeshLibrary::Vertex> bodyRest = trunk(body.vertices);
    const NearestVertex nearRest(bodyRest, kNear);
    int bareFaults = 0;
    for (const char* mesh : meshes) {
        const std::string name = std::string(mesh) + "Skin";
        MeshLibrary::MeshData garment;
        ASSERT_TRUE(ReadMesh(name, garment));
        const bool skirt = name.rfind("Skirt", 0) == 0;
        for (const std::string& shape : skirt ? skirtShapes : topShapes) {
            SCOPED_TRACE(name + " " + shape);
            ASSERT_TRUE(has(garment, shape));
            std::vector<MeshLibrary::Vertex> bodyShaped, shaped;
            Skinning::Pose(body, weights(body, shape), {}, bodyShaped);
            bodyShaped = trunk(bodyShaped);
            Skinning::Pose(garment, weights(garment, shape), {}, shaped);
            const NearestVertex nearShaped(bodyShaped, 2 * kNear);
            // How many of the checked points the shaped skin comes through (or stands off from).
            auto count = [&](const std::vector<MeshLibrary::Vertex>& points, int& through,
                             int& standsOff) {
                int checked = 0;
                through = standsOff = 0;
                for (size_t i = 0; i < garment.vertices.size(); ++i) {
                    if (onArm(garment, i)) continue;  // a sleeve: the arms' skin is its own
                    const float* g = garment.vertices[i].position;
                    float d = 0;
                    const long j = nearRest.Find(g, d);
                    if (j < 0) continue;
                    const MeshLibrary::Vertex& b = bodyRest[static_cast<size_t>(j)];
                    const float side = (g[0] - b.position[0]) * b.normal[0] +
                                       (g[1] - b.position[1]) * b.normal[1] +
                                       (g[2] - b.position[2]) * b.normal[2];
                    if (side < kOff) continue;
                    ++checked;
                    const float* now = points[i].position;
                    float dNow = 0;
                    const long k = nearShaped.Find(now, dNow);
                    if (k < 0) {
                        ++standsOff;
                        continue;
                    }
                    const MeshLibrary::Vertex& c = bodyShaped[static_cast<size_t>(k)];
                    const float n = std::hypot(c.normal[0], c.normal[1], c.normal[2]);
                    const float sideNow = ((now[0] - c.position[0]) * c.normal[0] +
                                           (now[1] - c.position[1]) * c.normal[1] +
                                           (now[2] - c.position[2]) * c.normal[2]) /
                                          n;
                    if (sideNow < kThrough) ++through;
                    if (dNow > d + kStandsOff) ++standsOff;
                }
                return checked;
            };
            int through = 0, standsOff = 0, throughBare = 0, standsOffBare = 0;
            const int checked = count(shaped, through, standsOff);
            count(garment.vertices, throughBare, standsOffBare);
            bareFaults += throughBare + standsOffBare;
            EXPECT_GT(checked, 20);
            EXPECT_LE(through, checked / 100) << "the skin comes through";
            EXPECT_LE(standsOff, checked / 100) << "the garment stands off the skin";
        }
    }
    EXPECT_GT(bareFaults, 100) << "the garments without their shapes would have passed";
}

TEST_F(SkinnedGarmentTest, WithoutItsModelTheRigidGarmentDraws) {
    Log::SetEcho(false);
    // No models at all (the headless builds), and the body without the skirts' skins (an older
    // garments.glb).
    for (const std::vector<std::string>& models :
         {std::vector<std::string>{}, std::vector<std::string>{"FigureSkin", "FigureFace"}}) {
        Models(models);
        Figure f = BuildFigure(*engine.CreateObject("figure"), FigureBuild{});
        SceneObject* skirt = AddSkirt(f, "skirt", {{1, 0, 0, 1}, {1, 1, 1, 1}, 1});
        SceneObject* top = AddTop(f, "top", {{1, 0, 0, 1}, {1, 1, 1, 1}, 5});
        EXPECT_EQ(SkinnedPiece(*skirt), nullptr) << models.size() << " models";
        EXPECT_EQ(SkinnedPiece(*top, "topPiece"), nullptr) << models.size() << " models";
        for (auto [piece, mesh] : {std::pair{skirt, "SkirtPencil"}, std::pair{top, "TopPuff"}}) {
            auto* rigid = piece->GetComponent<MeshRenderer>();
            ASSERT_NE(rigid, nullptr);
            EXPECT_EQ(rigid->sharedMesh().name, mesh);
            EXPECT_TRUE(rigid->isVisible()) << mesh << ", " << models.size() << " models";
        }
    }
}

}  // namespace
