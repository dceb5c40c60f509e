/*
 * Checks the Settings store against a real settings.txt in a throwaway folder that STRUT_DATA_DIR
 * points to. Tests plant file text or make changes through the setters, call Settings::Reload to
 * read the file again, and then look at three things: what the getters return, what the log says,
 * and which copies (.bad, .last-good) lie beside the file. Log lines pile up within a test, so
 * loops clear the log before each reload they judge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ProcessTest.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public EngineProcessTest {
  protected:
    // The variable is set before the base SetUp runs, so the environment already names the
    // temporary folder when the base class starts its work.
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char tmpl[] = "/tmp/strut-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The old value is copied because a later setenv may invalidate the pointer from getenv.
        // The flag tells a variable that was unset from one that was set to nothing, which
        // TearDown restores differently.
        const char* old = std::getenv("STRUT_DATA_DIR");
        if (old) oldDataDir = old;
        hadDataDir = old != nullptr;
        setenv("STRUT_DATA_DIR", dir.c_str(), 1);
        EngineProcessTest::SetUp();
    }
    // The folder is removed last, so it still exists while the base class tears down.
    void TearDown() override {
        if (hadDataDir)
            setenv("STRUT_DATA_DIR", oldDataDir.c_str(), 1);
        else
            unsetenv("STRUT_DATA_DIR");
        EngineProcessTest::TearDown();
        fs::remove_all(dir);
    }
    std::string file() const { return (fs::path(dir) / "settings.txt").string(); }
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void WriteFile(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }

    std::string dir, oldDataDir;
    bool hadDataDir = false;
};

TEST_F(SettingsTest, ValuesSurviveARestartWithoutExplicitSave) {
    // Characters that could be taken for the file's own syntax: a space, a line break, and a %41
    // that must not come back decoded.
    const std::string oddKey = "odd key %41\n=\xC3\xA9";
    Settings::SetInt("tut", 1);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    Settings::SetInt("LevelUA", -2147483647 - 1);
    Settings::SetInt(oddKey, 7);
    Settings::SetString("remoteConfigPath", "/some path/with%escapes\n");
    Settings::SetInt("", 3);
    Settings::SetInt("gone", 9);
    Settings::DeleteKey("gone");

    // Save was not called, so the values below can come back only if the setters wrote the file
    // themselves.
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("tut"), 1);
    EXPECT_EQ(Settings::GetInt("LevelUA"), -2147483647 - 1);
    EXPECT_EQ(Settings::GetInt(oddKey), 7);
    EXPECT_EQ(Settings::GetInt(""), 3);
    EXPECT_EQ(Settings::GetString("remoteConfigPath"), "/some path/with%escapes\n");
    EXPECT_FALSE(Settings::HasKey("gone"));
    // A key read as the other kind gives the default.
    EXPECT_EQ(Settings::GetInt("remoteConfigPath", 5), 5);
    EXPECT_EQ(Settings::GetString("tut", "none"), "none");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "settings"));

    // A process reset forgets the cache: the next read sees the file as it is now.
    Settings::DeleteAll();
    ProcessState::Reset();
    EXPECT_FALSE(Settings::HasKey("tut"));
    EXPECT_EQ(Settings::GetInt("tut", 4), 4);
}

TEST_F(SettingsTest, MissingFileIsAnEmptyStore) {
    EXPECT_FALSE(Settings::HasKey("tut"));
    EXPECT_EQ(Settings::GetInt("tut"), 0);
    EXPECT_EQ(Settings::GetInt("poseWins", 3), 3);
    EXPECT_TRUE(Settings::Keys().empty());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "settings"));
    EXPECT_FALSE(fs::exists(file())) << "reading does not create the file";
}

TEST_F(SettingsTest, DamagedFileIsAnEmptyStoreAndAnErrorNamingIt) {
    // A sound file is this header, one line of kind, key and value for each entry, then "end" with
    // the number of entries and a line break. Several cases hold a good tut line before the
    // damage, so a loader that kept what it had parsed so far would fail the HasKey check.
    const std::string header = "strut-settings 1\n";
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "\x01\x02 not a settings file"},
        {"empty", ""},
        {"wrong header", "settings 2\ni tut 1\nend 1\n"},
        {"cut off before the end line", header + "i tut 1\n"},
        {"cut off inside a line", header + "i tut 1\nend 1"},
        {"count does not match", header + "i tut 1\ni poseWins 2\nend 1\n"},
        {"not an integer", header + "i tut one\nend 1\n"},
        {"integer too large", header + "i tut 99999999999\nend 1\n"},
        {"bad escape", header + "i t%4 1\nend 1\n"},
        {"raw space in a key", header + "i two words 1\nend 1\n"},
        {"unknown kind", header + "f tut 1.5\nend 1\n"},
        {"text after the end", header + "end 0\ni tut 1\n"},
    };
    for (const auto& [what, text] : cases) {
        WriteFile(text);
        // Without this, the error lines of an earlier case would satisfy the checks of this one.
        Log::Clear();
        Settings::Reload();
        EXPECT_FALSE(Settings::HasKey("tut")) << what;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, file())) << what;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "damaged")) << what;
        // Kept aside for whoever looks into it (the latest replaces an earlier one).
        EXPECT_EQ(ReadText(file() + ".bad"), text) << what;
        // For the empty case the comparison above cannot tell an empty copy from a missing one;
        // the log line does.
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "moved aside as settings.txt.bad")) << what;
    }
    // The next change writes a sound file; the damaged one stays aside.
    Settings::SetInt("tut", 1);
    Log::Clear();
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("tut"), 1);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "damaged"));
    EXPECT_EQ(ReadText(file() + ".bad"), cases[std::size(cases) - 1].second);
}

// Damaged again and again, the store comes back each time from the last file that loaded whole,
// the build's keys with it.
TEST_F(SettingsTest, EveryDamageLoadsTheLastStoreThatLoadedWhole) {
    Settings::SetString("AdSdkKey", "key-of-the-build");
    Settings::SetInt("tut", 1);
    // Loading the sound file is what makes the .last-good copy that the rounds below fall back on.
    Settings::Reload();
    const std::string whole = ReadText(file());
    EXPECT_EQ(ReadText(file() + ".last-good"), whole);
    // One byte, the first half, nothing at all, and the full length with a wrong first byte. Each
    // round ends with the whole file back in place, so the next starts from the same state.
    for (const std::string& damaged : {std::string("s"), whole.substr(0, whole.size() / 2),
                                       std::string(), "x" + whole.substr(1)}) {
        SCOPED_TRACE(damaged);
        WriteFile(damaged);
        Log::Clear();
        Settings::Reload();
        EXPECT_EQ(Settings::GetString("AdSdkKey"), "key-of-the-build");
        EXPECT_EQ(Settings::GetInt("tut"), 1);
        EXPECT_TRUE(Log::Contains(
            LogLevel::Error, "moved aside as settings.txt.bad, loading settings.txt.last-good"));
        EXPECT_EQ(ReadText(file() + ".bad"), damaged);
        EXPECT_EQ(ReadText(file()), whole) << "written back whole at once";
    }
    // The copies hold the keys too: readable by their owner only.
    for (const char* suffix : {".bad", ".last-good"}) {
        auto perms = fs::status(file() + suffix).permissions();
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << suffix;
    }
}

TEST_F(SettingsTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    const std::string damaged = "strut-settings 1\ns AdSdkKey key-of";
    WriteFile(damaged);
    // A folder with something in it cannot be replaced by renaming a file over it, so the move to
    // .bad must fail.
    fs::create_directories(file() + ".bad/in-the-way");
    Settings::Reload();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "could not be moved aside as settings.txt.bad"));
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "changes to the stored settings are kept in memory only"));
    Settings::SetInt("tut", 1);
    EXPECT_EQ(Settings::GetInt("tut"), 1);
    // The change is visible in memory, yet Save reports failure: the damaged file is the sole copy
    // of its contents and has to stay as it is.
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(ReadText(file()), damaged);
}

TEST_F(SettingsTest, FileUpToTheSizeLimitIsReadAndALargerOneRefused) {
    // A whole, sound file of exactly the limit, its one string padded to fit.
    const std::string head = "strut-settings 1\ns pad ", tail = "\ni tut 1\nend 2\n";
    // The head is 23 bytes and the tail 15, so at a limit of 1048576 the padding is 1048538 bytes.
    const std::string atLimit =
        head + std::string(Settings::kMaxFileBytes - head.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(atLimit.size(), Settings::kMaxFileBytes);
    WriteFile(atLimit);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("tut"), 1);

    // One byte more, or a file of nothing but blank lines, is refused before it is taken apart,
    // and the store is the one that last loaded whole.
    for (const std::string& text : {head + "x" + atLimit.substr(head.size()),
                                    std::string(2 * Settings::kMaxFileBytes, '\n')}) {
        // The first text is the sound file with one more padding byte, so its size is all that is
        // wrong with it.
        WriteFile(text);
        Log::Clear();
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("tut"), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "loading settings.txt.last-good"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "larger than the 1048576 bytes allowed"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, file()));
        // The file set aside has its full length, not one cut at the limit.
        EXPECT_EQ(fs::file_size(file() + ".bad"), text.size());
    }
}

TEST_F(SettingsTest, StoreTooLargeToReadBackIsNotWritten) {
    Settings::SetString("AdSdkKey", "kept");
    Log::Clear();
    // The value alone fills the limit, so the file with its header and key must exceed it.
    Settings::SetString("huge", std::string(Settings::kMaxFileBytes, 'x'));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "larger than the 1048576 bytes"));
    EXPECT_EQ(Settings::GetString("huge").size(), Settings::kMaxFileBytes);  // still in memory
    Settings::Reload();
    // The refused write left the earlier file intact, so the reload finds the old key and loses
    // the one held in memory.
    EXPECT_EQ(Settings::GetString("AdSdkKey"), "kept");
    EXPECT_FALSE(Settings::HasKey("huge"));
}

TEST_F(SettingsTest, NamedPipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
    ASSERT_TRUE(namedpipe::Make(file()));
    // Opening a pipe for reading normally blocks until a writer opens it, so a plain open in
    // Reload would hang here.
    EXPECT_TRUE(namedpipe::ReturnsWithoutAWriter(file(), [] { Settings::Reload(); }));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not a regular file"));
    EXPECT_TRUE(Settings::Keys().empty());
    // Moved aside, so that the store can be written again.
    EXPECT_EQ(fs::symlink_status(file() + ".bad").type(), fs::file_type::fifo);
    EXPECT_TRUE(Settings::Save());
}

TEST_F(SettingsTest, WritesReplaceTheFileAtomicallyAndLeaveNoTemporaries) {
    // Twenty writes over four keys; k3 is written last at i = 19, the value checked after the
    // reload.
    for (int i = 0; i < 20; ++i) Settings::SetInt("k" + std::to_string(i % 4), i);
    EXPECT_TRUE(Settings::Save());
    auto names = FilesInFolder();
    std::sort(names.begin(), names.end());
    // The folder is listed before the reload below, because loading a whole file adds a .last-good
    // copy.
    EXPECT_EQ(names, (std::vector<std::string>{"settings.txt", "strut.lock"}));
    // The store holds the build's service keys: readable by its owner only.
    auto perms = std::filesystem::status(file()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("k3"), 19);
}

TEST_F(SettingsTest, FailedWriteIsReportedAndKeepsTheValueInMemory) {
    // The data folder lies under a regular file, so it cannot be created.
    WriteFile("x");
    setenv("STRUT_DATA_DIR", (file() + "/sub").c_str(), 1);
    // The reset drops what the store had cached for the old folder, so the next change works with
    // the new path.
    ProcessState::Reset();
    Settings::SetInt("tut", 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Could not write stored settings"));
    EXPECT_EQ(Settings::GetInt("tut"), 1);
    EXPECT_FALSE(Settings::Save());
}

}  // namespace
