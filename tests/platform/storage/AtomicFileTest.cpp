#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder_.Create("strut-atomic-test"); }
    void TearDown() override { folder_.Remove(); }
    std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder_.path())) names.push_back(e.path().filename().string());
        return names;
    }
    TempDataFolder folder_;
};

TEST_F(AtomicFileTest, ReplacesTheFileWithTheModeAskedAndLeavesNoTemporaries) {
    const mode_t umask = ::umask(022);
    struct Case {
        bool ownerOnly;
        fs::perms perms;
    };
    for (const Case& c : {Case{false, fs::perms(0644)}, Case{true, fs::perms(0600)}}) {
        SCOPED_TRACE(c.ownerOnly);
        std::ofstream(Path("f")) << "old contents, longer than the new";
        std::string error;
        AtomicWriteOptions options;
        options.ownerOnly = c.ownerOnly;
        ASSERT_TRUE(AtomicFile::Write(Path("f"), std::string_view("new"), error, options)) << error;
        EXPECT_EQ(Read(Path("f")), "new");
        EXPECT_EQ(fs::status(Path("f")).permissions(), c.perms);
        EXPECT_EQ(Names(), std::vector<std::string>{"f"});
    }
    ::umask(umask);
}

TEST_F(AtomicFileTest, MissingFolderFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(Path("no/such/f"), std::string_view("x"), error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_TRUE(Names().empty());
}

}  // namespace
