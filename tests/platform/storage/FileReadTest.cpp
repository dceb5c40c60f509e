/*
 * Checks reading a whole file under a size limit, where the result tells a read, a missing file
 * and a refusal apart. The tests prepare files, folders and a pipe in a temporary folder, or use
 * paths the system provides, and compare the result, the output and the error text. The limit is
 * tested both against a file's reported size and against what reading it really yields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/FileRead.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace {

using Result = FileRead::Result;

class FileReadTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_.Create("strut-fileread-test"); }
    void TearDown() override { folder_.Remove(); }
    std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }
    TempDataFolder folder_;
};

TEST_F(FileReadTest, ReadsRegularFilesUpToTheLimitAndRefusesTheRest) {
    std::ofstream(Path("ten")) << "0123456789";
    // The temporary stream creates the file and closes it at once, leaving 0 bytes.
    std::ofstream(Path("empty"));
    fs::create_directory(Path("folder"));
    struct Case {
        const char* what;
        std::string path;
        size_t limit;
        Result result;
        const char* error;  // a fragment, for refusals
    };
    // The limit is inclusive: 10 bytes pass with a limit of 10 and are refused with 9, and an
    // empty file passes with 0. A device such as /dev/zero never ends, so its kind has to be
    // refused rather than its length.
    const Case cases[] = {
        {"at the limit", Path("ten"), 10, Result::Read, ""},
        {"one byte over", Path("ten"), 9, Result::Refused, "larger than the 9 bytes allowed"},
        {"empty", Path("empty"), 0, Result::Read, ""},
        {"missing", Path("none"), 10, Result::Missing, "No such file"},
        {"under a missing folder", Path("none/ten"), 10, Result::Missing, "No such file"},
        {"folder", Path("folder"), 10, Result::Refused, "not a regular file"},
        {"device", "/dev/zero", 10, Result::Refused, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The output starts non-empty so that the checks below can tell whether a failed read
        // cleared it.
        std::string text = "stale", error;
        EXPECT_EQ(FileRead::Whole(c.path, c.limit, text, error), c.result);
        if (c.result == Result::Read) {
            // In the cases that succeed the limit equals the file's size, so cutting the digits to
            // the limit gives the exact contents: all ten, or none.
            EXPECT_EQ(text, std::string("0123456789").substr(0, c.limit));
        } else {
            EXPECT_TRUE(text.empty());
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST_F(FileReadTest, ReportedSizeIsNotTrusted) {
    // Files of the kernel report a size of 0 and have more: read to their end, within the limit.
    const std::string status = "/proc/self/status";
    // The path exists where the kernel offers /proc, as on Linux; elsewhere the test is skipped.
    if (!fs::exists(status)) GTEST_SKIP() << "no " << status;
    std::string text, error;
    ASSERT_EQ(FileRead::Whole(status, 1 << 20, text, error), Result::Read) << error;
    EXPECT_NE(text.find("Name:"), std::string::npos);
    // A reported size of 0 passes a check made up front, so the 16 byte limit has to be applied
    // again while bytes arrive. The wording of the error shows that this second check refused it.
    EXPECT_EQ(FileRead::Whole(status, 16, text, error), Result::Refused);
    EXPECT_NE(error.find("grew while being read, larger than the 16 bytes allowed"),
              std::string::npos)
        << error;
}

TEST_F(FileReadTest, NamedPipeIsRefusedWithoutWaitingForAWriter) {
    ASSERT_TRUE(namedpipe::Make(Path("pipe")));
    std::vector<uint8_t> bytes;
    std::string error;
    // It starts as Read, the opposite of what is expected, so the check below fails if the call
    // never sets it.
    Result result = Result::Read;
    // Opening a pipe for reading normally blocks until someone opens it for writing. The read
    // therefore runs inside a helper that reports whether it came back with no writer there.
    EXPECT_TRUE(namedpipe::ReturnsWithoutAWriter(
        Path("pipe"), [&] { result = FileRead::Whole(Path("pipe"), 10, bytes, error); }));
    EXPECT_EQ(result, Result::Refused);
    EXPECT_EQ(error, "not a regular file");
}

}  // namespace
