// The player's progress through damaged files, files in the way, links and a second game on the
// same data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/boot/GameProcess.h"
#include "game/state/GameData.h"
#include "platform/storage/Settings.h"
#include "platform/storage/StoredFile.h"
#include "services/ServiceFiles.h"
#include "services/Services.h"
#include "tests/game/state/SaveFiles.h"

using namespace savefiles;
namespace fs = std::filesystem;

namespace {

using SaveRecoveryTest = SaveTest;

// The copy kept beside a stored file has the same path with a suffix added, savedata.dat.last-good
// for the save.
std::string LastGood(const std::string& path) {
    return path + std::string(StoredFile::kLastGoodSuffix);
}

// Parses the file on disk into a record of its own, so the check rests on the bytes written and
// not on what GameData holds in memory. A failed read or parse ends the chain before the level is
// compared.
bool LoadsWhole(const std::string& path, int32_t level) {
    std::vector<uint8_t> bytes;
    std::string error;
    DataVantrel record;
    return GameData::ReadSaveFile(path, bytes, error) &&
           DataVantrel::Deserialize(bytes, record, error) && record.level == level;
}

void ExpectMidGame() {
    EXPECT_EQ(GameData::level, 17);
    EXPECT_EQ(GameData::gems, 12345);
    EXPECT_TRUE(GameData::hairsUnlocked.SameValues(Int32List{1, 2, 3}));
}

TEST_F(SaveRecoveryTest, EveryDamageLoadsTheLastSaveThatLoadedWhole) {
    const auto midgame = Fixture("midgame.dat");
    WriteBytes(SavePath(), midgame);
    GameData::Initialize();
    ExpectMidGame();
    // Loading alone makes the copy: nothing has called SaveGameData yet.
    EXPECT_EQ(ReadBytes(LastGood(SavePath())), midgame);

    auto cut = midgame;
    cut.resize(midgame.size() / 2);
    auto badFirstByte = midgame;
    badFirstByte[0] = 0xff;
    // One damage after another, each launch finding the save spoilt again.
    for (const auto& damaged :
         {std::vector<uint8_t>{0x00}, cut, badFirstByte, std::vector<uint8_t>{}}) {
        // The four sizes differ (one byte, half, full, none), so the size names the failing case.
        SCOPED_TRACE(damaged.size());
        GameProcess::Reset();
        WriteBytes(SavePath(), damaged);
        GameData::Initialize();

        ExpectMidGame();
        EXPECT_TRUE(Log::Contains(LogLevel::Error,
                                  "moved aside as savedata.dat.bad, loading "
                                  "savedata.dat.last-good, the last copy that loaded whole"));
        // Each round spoils the file anew, so the bytes set aside must be this round's and not
        // those left by the round before.
        EXPECT_EQ(ReadBytes(SavePath() + ".bad"), damaged);
        // Written back whole at once: the next launch loads it without the copy.
        EXPECT_TRUE(LoadsWhole(SavePath(), 17));
        // The damaged bytes must not have replaced the copy, or the next round would have nothing
        // to load.
        EXPECT_EQ(ReadBytes(LastGood(SavePath())), midgame);
    }
    GameProcess::Reset();
    Log::Clear();
    GameData::Initialize();
    ExpectMidGame();
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

// Moving the damaged file aside frees its name for writing. When that fails, the game plays on
// from the copy, or from level 0 without one, and saving must refuse, since a write would destroy
// what is left of the player's file.
TEST_F(SaveRecoveryTest, ADamagedSaveThatCannotBeMovedAsideIsNeverWrittenOver) {
    const auto midgame = Fixture("midgame.dat");
    const std::vector<uint8_t> damaged(midgame.begin(), midgame.begin() + 700);
    for (bool withCopy : {true, false}) {
        SCOPED_TRACE(withCopy);
        GameProcess::Reset();
        // The first round leaves a copy behind; the second would load it and never reach the start
        // from level 0.
        fs::remove(LastGood(SavePath()));
        if (withCopy) WriteBytes(LastGood(SavePath()), midgame);
        WriteBytes(SavePath(), damaged);
        // A directory with something in it holds the name: a file cannot be renamed over it, nor
        // can a plain delete clear it.
        fs::create_directories(SavePath() + ".bad/in-the-way");
        Log::Clear();

        GameData::Initialize();
        if (withCopy)
            ExpectMidGame();
        else
            EXPECT_EQ(GameData::level, 0);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "could not be moved aside as savedata.dat.bad"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error,
                                  "it is not written over: progress is kept in memory only"));
        GameData::gems = 1;
        EXPECT_FALSE(GameData::SaveGameData());
        EXPECT_EQ(ReadBytes(SavePath()), damaged);
    }
    // Once the way is clear, the next launch keeps the damaged file aside and saves again.
    GameProcess::Reset();
    // The directory is not empty, so fs::remove would throw here.
    fs::remove_all(SavePath() + ".bad");
    GameData::Initialize();
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), damaged);
    EXPECT_TRUE(GameData::SaveGameData());
}

TEST_F(SaveRecoveryTest, TheSettingsGetThroughDamagesAlike) {
    Settings::SetString("AdSdkKey", "key-of-the-build");
    Settings::SetInt("tut", 1);
    const std::string file = Settings::filePath();
    // The next launch loads them whole, and keeps a copy.
    GameProcess::Reset();
    EXPECT_EQ(Settings::GetInt("tut"), 1);
    // The second text breaks off inside the key's value. It still reads like an entry, so the
    // shortened key-of must not come back as the key.
    for (const std::string damaged : {"s", "strut-settings 1\ns AdSdkKey key-of"}) {
        SCOPED_TRACE(damaged);
        GameProcess::Reset();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the first getter loads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_EQ(Settings::GetString("AdSdkKey"), "key-of-the-build");
        EXPECT_EQ(Settings::GetInt("tut"), 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "loading settings.txt.last-good"));
        EXPECT_EQ(ReadText(file + ".bad"), damaged);
    }
}

// The events file is appended to on every event: a link in its place must not carry the line
// into the save or the settings.
TEST_F(SaveRecoveryTest, AnEventsFileLinkedToTheSaveOrTheSettingsIsNotFollowed) {
    GameData::Initialize();
    Settings::SetInt("tut", 1);
    for (const std::string& target : {SavePath(), Settings::filePath()}) {
        SCOPED_TRACE(target);
        const std::string events = ServiceFiles::Path("analytics.jsonl");
        // Removes the link of the round before, not the file it points to.
        fs::remove(events);
        fs::create_symlink(target, events);
        const auto before = ReadBytes(target);
        Services::ResetProcessState();
        Log::Clear();
        Services::gameAnalytics().NewDesignEvent("AppOpen");
        Services::appAnalytics().LogEvent("level_start_1_0");
        EXPECT_EQ(ReadBytes(target), before);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "a symbolic link, not followed"));
    }
    GameProcess::Reset();
    GameData::Initialize();
    EXPECT_EQ(Settings::GetInt("tut"), 1);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Save file"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Stored settings file"));
}

TEST_F(SaveRecoveryTest, ASecondGameOnTheDataFolderPlaysFromMemory) {
    WriteBytes(SavePath(), Fixture("midgame.dat"));
    GameData::Initialize();
    Settings::SetInt("tut", 1);
    const auto save = ReadBytes(SavePath());
    const std::string settings = ReadText(Settings::filePath());

    // A second launch of the game, on the same folder while this one runs.
    const pid_t pid = ::fork();
    // The child works on a copy of this process's memory, where a failed EXPECT would be lost to
    // the parent, so its findings travel in the exit code. A later check overwrites an earlier
    // one: 5 can hide a 2. Leaving by _exit skips the exit handlers inherited from the test
    // runner.
    if (pid == 0) {
        GameProcess::Reset();
        Log::Clear();
        GameData::Initialize();
        int code = GameData::gems == 12345 ? 0 : 2;  // it plays on with what it found
        GameData::gems = 999;
        if (GameData::SaveGameData()) code = 3;
        Settings::SetInt("tut", 2);
        if (Settings::GetInt("tut") != 2) code = 4;
        // Neither the save nor the settings may be written, yet the log must say so once, not once
        // for each file.
        int lines = 0;
        for (auto& line : Log::Lines())
            lines += line.text.find("Another game is using the data folder") != std::string::npos;
        if (lines != 1) code = 5;
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit; a child killed by a signal ends the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(SavePath()), save);
    EXPECT_EQ(ReadText(Settings::filePath()), settings);

    // This one still saves.
    GameData::gems = 5;
    EXPECT_TRUE(GameData::SaveGameData());
}

}  // namespace
