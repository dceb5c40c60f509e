/*
 * Checks that appending adds text to the end of a regular file and turns down other kinds of
 * destination. The fixture gives each test a fresh folder and removes it afterwards. The tests
 * append by path, then read the files back as raw bytes to see what really landed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/storage/AppendFile.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace {

class AppendFileTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_.Create("strut-append-test"); }
    void TearDown() override { folder_.Remove(); }
    std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TempDataFolder folder_;
};

TEST_F(AppendFileTest, AddsToARegularFileAndCreatesAMissingOne) {
    std::string error;
    ASSERT_TRUE(AppendFile::Append(Path("log"), "one\n", error)) << error;
    ASSERT_TRUE(AppendFile::Append(Path("log"), "two\n", error)) << error;
    EXPECT_EQ(Read(Path("log")), "one\ntwo\n");
    EXPECT_FALSE(AppendFile::Append(Path("no/such/log"), "x", error));
}

TEST_F(AppendFileTest, ALinkOrAnythingButARegularFileIsRefused) {
    std::ofstream(Path("save")) << "the save";
    fs::create_symlink(Path("save"), Path("linked"));
    fs::create_symlink(Path("not-there"), Path("dangling"));
    fs::create_directory(Path("folder"));
    for (const char* name : {"linked", "dangling", "folder"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(AppendFile::Append(Path(name), "event\n", error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Read(Path("save")), "the save");
    // fs::exists follows links, so this looks at the file the dangling link names: an append that
    // followed the link would have created it.
    EXPECT_FALSE(fs::exists(Path("not-there")));

    ASSERT_TRUE(namedpipe::Make(Path("pipe")));
    // Starts as true, so the last check passes only if Append came back and reported failure.
    bool appended = true;
    EXPECT_TRUE(namedpipe::ReturnsWithoutAReader(Path("pipe"), [&] {
        std::string error;
        appended = AppendFile::Append(Path("pipe"), "event\n", error);
    }));
    EXPECT_FALSE(appended);
}

}  // namespace
