#pragma once
// Helpers shared by the save-state tests: fixture files, a throw-away data folder per test, and
// whole-file reads and writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "platform/core/Application.h"
#include "tests/support/ProcessTest.h"

namespace savefiles {

// The shared folder sits beside the checkout; without it every fixture read would come back
// empty, so the run stops here with the place it looked in.
inline std::string FixturePath(const std::string& name) {
    static const std::string folder = [] {
        std::string dir = std::string(STRUT_SHARED_DIR) + "/fixtures/nrbf";
        if (!std::filesystem::is_directory(dir)) {
            std::fprintf(stderr,
                         "fixtures not found at %s (set STRUT_SHARED_DIR when configuring)\n",
                         dir.c_str());
            std::exit(2);
        }
        return dir;
    }();
    const std::string path = folder + "/" + name;
    if (!std::filesystem::is_regular_file(path)) {
        std::fprintf(stderr, "fixtures not found at %s: no %s\n", folder.c_str(), name.c_str());
        std::exit(2);
    }
    return path;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Fixture(const std::string& name) {
    return ReadBytes(FixturePath(name));
}

inline void PutInt32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Every test gets its own data folder through STRUT_DATA_DIR, so nothing touches the real home,
// and starts from a fresh process state.
class SaveTest : public GameProcessTest {
  protected:
    SaveTest() : GameProcessTest("strut-save-test") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        dir_ = folder_.path();
        Application::SetPlatform(RuntimePlatform::LinuxEditor);
    }
    std::string SavePath() const { return dir_ + "/User/Data/savedata.dat"; }
    std::string dir_;
};

}  // namespace savefiles
