// A designer's broken scene file (content/scenes/Level.scene.json, read from $STRUT_CONTENT_DIR
// before the built-in copies) must not take the game down: the level still loads, each problem
// is logged by file and line, and the managers the scene's code relies on stand in bare.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ReadAll.h"
#include "tests/support/TempDataFolder.h"

namespace {
namespace fs = std::filesystem;

class BrokenSceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_.Create("strut-broken-scene-file"); }
    void TearDown() override { folder_.Remove(); }

    // strut-sim running `script` with the content folder holding only this level scene file.
    int Run(const std::string& sceneFile, const std::string& script, std::string& out) {
        const fs::path dir = folder_.path();
        fs::create_directories(dir / "content" / "scenes");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "content" / "scenes" / "Level.scene.json", std::ios::binary)
            << sceneFile;
        std::ofstream(dir / "script.sim", std::ios::binary) << script;
        const std::string command =
            "STRUT_CONTENT_DIR=" + (dir / "content").string() + " " +
            std::string(STRUT_BINARY_DIR) + "/apps/strut-sim/strut-sim run " +
            (dir / "script.sim").string() + " --data " + (dir / "data").string() + " >" +
            (dir / "out.txt").string() + " 2>/dev/null";
        const int status = std::system(command.c_str());
        out = ReadAll(dir / "out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDataFolder folder_;
};

TEST_F(BrokenSceneFileTest, TheLevelLoadsAndRunsWithBareManagers) {
    const struct {
        const char* name;
        const char* file;
        const char* logged;
    } cases[] = {
        {"unreadable", "{", "content/scenes/Level.scene.json:1: "},
        {"without its managers", R"({"name": "Level", "children": [{"name": "faceCam"}]})",
         "no GameManager built from the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        // The first level, the start tap and the intro: the run begins.
        EXPECT_EQ(Run(c.file, "launch\nwait 1\ntap startControl\nwait 2\ndump\n", out), 0);
        EXPECT_NE(out.find("\"scene\":{\"index\":3"), std::string::npos) << out.substr(0, 300);
        EXPECT_NE(out.find("\"playing\":true"), std::string::npos) << out.substr(0, 600);
        EXPECT_NE(out.find(c.logged), std::string::npos);
    }
}
}  // namespace
