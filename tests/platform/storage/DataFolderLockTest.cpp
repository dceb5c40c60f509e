// One game writes a data folder at a time: a second process on the same folder writes nothing,
// and the lock goes with the process state and the folder, so that many launches in one process
// (the simulator's bot, the tests) each have it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Settings.h"
#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAnother = "Another game is using the data folder";

class DataFolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Create("strut-lock-test");
        ProcessState::Reset();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        ProcessState::Reset();
        folder_.Remove();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Another process, started afresh on `folder` (its inherited state dropped, as a new launch
    // has none); returns the code `body` leaves with.
    static int InAnotherGame(const std::string& folder, const std::function<int()>& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("STRUT_DATA_DIR", folder.c_str(), 1);
            ProcessState::Reset();
            Log::Clear();
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    static int MayWriteThere() { return DataFolderLock::MayWrite() ? 1 : 0; }
    TempDataFolder folder_;
};

TEST_F(DataFolderLockTest, ASecondGameOnTheFolderWritesNoSettingsAndSaysSoOnce) {
    Settings::SetInt("tut", 1);
    const std::string file = Settings::filePath();
    const std::string before = Read(file);
    ASSERT_NE(before.find("i tut 1"), std::string::npos);

    const int code = InAnotherGame(folder_.path(), [] {
        if (Settings::GetInt("tut") != 1) return 2;  // it reads what the first game wrote
        Settings::SetInt("tut", 2);
        Settings::SetInt("poseWins", 3);
        if (Settings::Save()) return 3;
        if (Settings::GetInt("tut") != 2 || Settings::GetInt("poseWins") != 3) return 4;
        int warnings = 0;
        for (auto& line : Log::Lines()) warnings += line.text.find(kAnother) != std::string::npos;
        return warnings == 1 ? 0 : 5;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Read(file), before);
    // The first game goes on writing.
    Settings::SetInt("tut", 4);
    EXPECT_NE(Read(file).find("i tut 4"), std::string::npos);
}

TEST_F(DataFolderLockTest, ASecondGameLeavesADamagedFileAsItFindsIt) {
    ASSERT_TRUE(DataFolderLock::MayWrite());
    const std::string file = folder_.path() + "/" + Settings::kFileName;
    std::ofstream(file) << "strut-settings 1\ni tut";
    std::ofstream(file + ".last-good") << "strut-settings 1\ni tut 5\nend 1\n";
    // It plays with the copy, and moves, copies and writes nothing.
    EXPECT_EQ(InAnotherGame(folder_.path(), [] { return Settings::GetInt("tut"); }), 5);
    EXPECT_EQ(Read(file), "strut-settings 1\ni tut");
    EXPECT_FALSE(fs::exists(file + ".bad"));
}

TEST_F(DataFolderLockTest, TheLockGoesWithAResetAndWithTheFolder) {
    const std::string a = folder_.path() + "/a", b = folder_.path() + "/b";
    ::setenv("STRUT_DATA_DIR", a.c_str(), 1);
    // Launch after launch in one process, as the bot plays them: each may write.
    for (int launch = 0; launch < 3; ++launch) {
        ProcessState::Reset();
        EXPECT_TRUE(DataFolderLock::MayWrite()) << launch;
        EXPECT_TRUE(DataFolderLock::MayWrite()) << launch;
    }
    EXPECT_TRUE(fs::is_regular_file(a + "/" + DataFolderLock::kFileName));
    EXPECT_EQ(InAnotherGame(a, MayWriteThere), 0);

    ProcessState::Reset();
    EXPECT_EQ(InAnotherGame(a, MayWriteThere), 1);

    ASSERT_TRUE(DataFolderLock::MayWrite());
    ::setenv("STRUT_DATA_DIR", b.c_str(), 1);
    ASSERT_TRUE(DataFolderLock::MayWrite());
    EXPECT_EQ(InAnotherGame(a, MayWriteThere), 1);
    EXPECT_EQ(InAnotherGame(b, MayWriteThere), 0);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, ""));
}

TEST_F(DataFolderLockTest, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    const std::string target = folder_.path() + "/elsewhere";
    std::ofstream(target) << "kept";
    fs::create_symlink(target, folder_.path() + "/" + DataFolderLock::kFileName);
    // Without a lock to be had the game still writes, and says what it could not do.
    EXPECT_TRUE(DataFolderLock::MayWrite());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Could not lock the data folder"));
    EXPECT_EQ(Read(target), "kept");
}

}  // namespace
