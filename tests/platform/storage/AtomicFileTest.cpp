/*
 * Checks whole-file replacement: contents, mode, refused destinations, leftover temporaries and
 * the hook told of finished writes. Each test works in a fresh folder and judges a write by what
 * the folder holds afterwards, so a stray temporary shows up as an extra name. The flush switch
 * and the written hook are static state of AtomicFile, and the umask belongs to the process, so a
 * test that changes one puts it back for those that follow.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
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
    // Lists every entry, temporaries included. The order of a directory listing is unspecified, so
    // callers compare one name, a count or a sorted copy.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder_.path()))
            names.push_back(e.path().filename().string());
        return names;
    }
    TempDataFolder folder_;
};

// Flushed to disk or not (a throwaway folder's writer turns it off), the file is replaced whole.
TEST_F(AtomicFileTest, ReplacesTheFileWithTheModeAskedAndLeavesNoTemporaries) {
    // The expected modes depend on the umask: with 022 an ordinary file asked for as 0666 comes
    // out as 0644, whatever mask the tests were started with.
    const mode_t umask = ::umask(022);
    struct Case {
        bool ownerOnly;
        bool flush;
        fs::perms perms;
    };
    for (const Case& c : {Case{false, true, fs::perms(0644)}, Case{true, true, fs::perms(0600)},
                          Case{false, false, fs::perms(0644)}}) {
        SCOPED_TRACE(std::to_string(c.ownerOnly) + " flush " + std::to_string(c.flush));
        // Longer than "new", so writing over it in place without truncating would leave a tail.
        // The stream keeps the mode of an existing file: the third case starts from the 0600 file
        // the second left and must still end at 0644.
        std::ofstream(Path("f")) << "old contents, longer than the new";
        std::string error;
        AtomicWriteOptions options;
        options.ownerOnly = c.ownerOnly;
        AtomicFile::SetFlushToDisk(c.flush);
        const bool written = AtomicFile::Write(Path("f"), std::string_view("new"), error, options);
        // Turned back on before the assertion, which leaves the test when it fails and would
        // otherwise carry the setting into later tests.
        AtomicFile::SetFlushToDisk(true);
        ASSERT_TRUE(written) << error;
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

TEST_F(AtomicFileTest, DestinationThatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    std::ofstream(Path("target")) << "kept";
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. They must return void,
        // because ASSERT_EQ leaves its function with a bare return.
        void (*make)(const std::string& path, const std::string& target);
        fs::file_type type;  // of the destination itself, afterwards
    };
    const Case cases[] = {
        {"named pipe",
         [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"symlink to a file",
         [](const std::string& p, const std::string& t) { fs::create_symlink(t, p); },
         fs::file_type::symlink},
        {"dangling symlink",
         [](const std::string& p, const std::string& t) { fs::create_symlink(t + ".none", p); },
         fs::file_type::symlink},
        {"folder", [](const std::string& p, const std::string&) { fs::create_directory(p); },
         fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dest = Path(std::string("dest-") + c.what);
        c.make(dest, Path("target"));
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(dest, std::string_view("new"), error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        // symlink_status looks at the link itself. With fs::status, a link replaced by a regular
        // file would look the same as one left alone.
        EXPECT_EQ(fs::symlink_status(dest).type(), c.type);
    }
    EXPECT_EQ(Read(Path("target")), "kept");
    // The target and the four destinations make five names. A temporary would be a sixth, and so
    // would "target.none" if the dangling link had been followed.
    EXPECT_EQ(Names().size(), 1 + std::size(cases)) << "no temporaries left";
}

}  // namespace

namespace {

TEST_F(AtomicFileTest, TemporariesOfDeadWritersAreRemovedOthersKept) {
    // A process that has ended, for a writer killed before its rename.
    pid_t gone = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test program.
    if (gone == 0) ::_exit(0);
    // A failed fork gives -1, which must not reach waitpid or the names below. The wait matters
    // too: until it is reaped, an ended child still holds its pid and can look alive.
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // Temporaries are named after the destination, then the writer's pid and one more number: for
    // pid 4321 this is "save.dat.tmp-4321-0". Only this one matches both the file being written
    // and a process that has ended.
    const std::string dead = "save.dat.tmp-" + std::to_string(gone) + "-0";
    const std::string mine = "save.dat.tmp-" + std::to_string(::getpid()) + "-9";
    const std::string live = "save.dat.tmp-1-0";  // a writer still running
    const std::string other = "other.dat.tmp-" + std::to_string(gone) + "-0";  // not this file's
    const std::string odd = "save.dat.tmp-x1-0";  // not a writer's name
    for (auto& name : {dead, mine, live, other, odd}) std::ofstream(Path(name)) << "half";

    std::string error;
    // This one write does the clearing up: of the five names laid out, the dead writer's goes and
    // "save.dat" is added, which leaves five.
    ASSERT_TRUE(AtomicFile::Write(Path("save.dat"), std::string_view("whole"), error)) << error;

    auto names = Names();
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{"save.dat", mine, live, other, odd};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

// The browser keeps files in memory until they are written back: it must hear of every whole
// file in place, and of nothing that did not land.
TEST_F(AtomicFileTest, TellsTheWrittenHookOfEachWholeFileOnly) {
    std::vector<std::string> heard;
    AtomicFile::SetOnWritten([&](const std::string& path) { heard.push_back(path); });
    std::string error;
    EXPECT_TRUE(AtomicFile::Write(Path("a.dat"), std::string_view("one"), error)) << error;
    for (const char* stage : {"partial", "written", "synced", "renamed"}) {
        AtomicWriteOptions stop;
        // Returning true makes Write give up at that stage. Each of the four stops must return
        // false and go unheard, even the one at "renamed".
        stop.stopAt = [&](std::string_view at) { return at == stage; };
        EXPECT_FALSE(AtomicFile::Write(Path("b.dat"), std::string_view("two"), error, stop));
    }
    fs::create_directory(Path("folder"));
    EXPECT_FALSE(AtomicFile::Write(Path("folder"), std::string_view("x"), error));
    EXPECT_FALSE(AtomicFile::Write(Path("missing/c.dat"), std::string_view("x"), error));
    EXPECT_TRUE(AtomicFile::Write(Path("a.dat"), std::string_view("three"), error)) << error;
    // The hook holds a reference to the local list, so it has to be dropped before the test ends.
    // The write of "four" then succeeds unheard, leaving two entries, from "one" and "three".
    AtomicFile::SetOnWritten(nullptr);
    EXPECT_TRUE(AtomicFile::Write(Path("a.dat"), std::string_view("four"), error)) << error;
    EXPECT_EQ(heard, (std::vector<std::string>{Path("a.dat"), Path("a.dat")}));
}

}  // namespace
