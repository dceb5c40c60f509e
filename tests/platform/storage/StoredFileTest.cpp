// Loading a stored file with its copies: the last file that loaded whole is kept, a damaged one
// is kept aside and never written over unless it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/storage/StoredFile.h"
#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace {

class StoredFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Create("strut-stored-test");
        ProcessState::Reset();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        ProcessState::Reset();
        folder_.Remove();
    }
    std::string Path(const std::string& name = "f") const { return folder_.path() + "/" + name; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // A file is whole when it says so from its first byte to its last.
    static StoredFile::Options Options() {
        StoredFile::Options o;
        o.maxBytes = 64;
        o.whole = [](std::span<const uint8_t> bytes, std::string& why) {
            const std::string text(bytes.begin(), bytes.end());
            if (text.starts_with("whole ") && text.ends_with(" end")) return true;
            why = "cut off";
            return false;
        };
        o.subject = "Test file";
        o.damaged = "is damaged";
        o.fresh = "starting afresh";
        o.unsaved = "kept in memory only";
        return o;
    }
    static std::string Text(const StoredFile::Loaded& l) {
        return std::string(l.bytes.begin(), l.bytes.end());
    }
    TempDataFolder folder_;
};

TEST_F(StoredFileTest, AWholeFileIsCopiedAndTheCopyRewrittenOnlyWhenItChanged) {
    Write(Path(), "whole one end");
    auto loaded = StoredFile::Load(Path(), Options());
    EXPECT_EQ(loaded.source, StoredFile::Source::File);
    EXPECT_EQ(Text(loaded), "whole one end");
    EXPECT_EQ(Read(Path("f.last-good")), "whole one end");

    struct stat first {};
    ASSERT_EQ(::stat(Path("f.last-good").c_str(), &first), 0);
    StoredFile::Load(Path(), Options());
    struct stat again {};
    ASSERT_EQ(::stat(Path("f.last-good").c_str(), &again), 0);
    EXPECT_EQ(again.st_ino, first.st_ino) << "an unchanged copy was written again";

    Write(Path(), "whole two end");
    StoredFile::Load(Path(), Options());
    EXPECT_EQ(Read(Path("f.last-good")), "whole two end");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
    EXPECT_FALSE(fs::exists(Path("f.bad")));
}

TEST_F(StoredFileTest, ADamagedFileIsKeptAsideAndItsLastWholeCopyLoaded) {
    enum class Copy { None, Whole, Damaged };
    struct Case {
        const char* what;
        Copy copy;
        bool folderInTheWay;  // a folder named f.bad
        StoredFile::Source source;
        const char* line;
    };
    const Case cases[] = {
        {"with a copy", Copy::Whole, false, StoredFile::Source::LastGood,
         "Test file is damaged (cut off); moved aside as f.bad, loading f.last-good, the last "
         "copy that loaded whole"},
        {"without a copy", Copy::None, false, StoredFile::Source::None,
         "Test file is damaged (cut off); moved aside as f.bad, starting afresh"},
        {"with a damaged copy", Copy::Damaged, false, StoredFile::Source::None,
         "moved aside as f.bad, starting afresh (f.last-good cannot be loaded either: cut off)"},
        {"a folder in the way, with a copy", Copy::Whole, true, StoredFile::Source::LastGood,
         "could not be moved aside as f.bad"},
        {"a folder in the way, without a copy", Copy::None, true, StoredFile::Source::None,
         "starting afresh, and it is not written over: kept in memory only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Path("f.bad"));
        fs::remove(Path("f.last-good"));
        if (c.folderInTheWay) fs::create_directories(Path("f.bad/inside"));
        if (c.copy == Copy::Whole) Write(Path("f.last-good"), "whole kept end");
        if (c.copy == Copy::Damaged) Write(Path("f.last-good"), "whole ke");
        Write(Path(), "whole cut");
        Log::Clear();

        auto loaded = StoredFile::Load(Path(), Options());
        EXPECT_EQ(loaded.source, c.source);
        EXPECT_EQ(Text(loaded), c.copy == Copy::Whole ? "whole kept end" : "");
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.line))
            << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        // The damaged file stays in place until a whole one is written over it, and only when a
        // copy of it is aside.
        EXPECT_EQ(Read(Path()), "whole cut");
        EXPECT_EQ(StoredFile::MayWrite(Path()), !c.folderInTheWay);
        if (!c.folderInTheWay) {
            EXPECT_EQ(Read(Path("f.bad")), "whole cut");
        }
        // The copy is not replaced by a damaged file.
        if (c.copy == Copy::Whole) {
            EXPECT_EQ(Read(Path("f.last-good")), "whole kept end");
        }
    }
    // A later launch that finds the way clear moves it aside and may write again.
    ProcessState::Reset();
    fs::remove_all(Path("f.bad"));
    StoredFile::Load(Path(), Options());
    EXPECT_TRUE(StoredFile::MayWrite(Path()));
    EXPECT_EQ(Read(Path("f.bad")), "whole cut");
}

TEST_F(StoredFileTest, WhatCannotBeReadIsRenamedAsideAndAMissingFileIsAFirstLaunch) {
    // A folder where the file should be cannot be copied; it is moved as it is.
    fs::create_directories(Path("f/inside"));
    Write(Path("f.last-good"), "whole kept end");
    auto loaded = StoredFile::Load(Path(), Options());
    EXPECT_EQ(loaded.source, StoredFile::Source::LastGood);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Test file cannot be read (not a regular file)"));
    EXPECT_TRUE(fs::is_directory(Path("f.bad/inside")));
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_TRUE(StoredFile::MayWrite(Path()));

    // Nothing at the path is a first launch, whatever copy lies beside it.
    Log::Clear();
    loaded = StoredFile::Load(Path(), Options());
    EXPECT_EQ(loaded.source, StoredFile::Source::Missing);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

}  // namespace
