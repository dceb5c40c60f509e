/*
 * Tests how the game's progress is loaded at launch and written back, against stored files whose
 * bytes are known. The tests work on the static members of GameData: a test puts a file in place
 * or changes members, calls Initialize or SaveGameData, then checks the members, the bytes on disk
 * and the error log. Because that state outlives a call, a second launch within one test needs
 * GameProcess::Reset before Initialize. The failpoint hook, called with the name of each save
 * stage, lets tests stop a save midway or run another one inside it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "game/boot/GameProcess.h"
#include "game/state/GameData.h"
#include "platform/core/Time.h"
#include "tests/game/state/SaveFiles.h"
#include "tests/game/state/SavedMembers.h"
#include "tests/support/NamedPipe.h"

using namespace savefiles;
namespace fs = std::filesystem;

namespace {

using GameDataTest = SaveTest;

// Temporary files of saves beside the save file.
int Temporaries(const std::string& savePath) {
    // Matches by prefix, so whatever a writer appends after "tmp" still counts. The save's folder
    // must exist, since the directory iterator throws when it cannot open it.
    int n = 0;
    for (auto& e : fs::directory_iterator(fs::path(savePath).parent_path()))
        n += e.path().filename().string().starts_with("savedata.dat.tmp");
    return n;
}

// The state of a game with no progress, shared by the tests that start without a usable file. A
// worn value of -1 stands for no piece, as 0 is a piece number that can be worn. The loop relies
// on the Item values running from 0 to kItemCount - 1 without gaps.
void ExpectNewGame() {
    EXPECT_EQ(GameData::build, 1);
    EXPECT_EQ(GameData::gifNumber, 0);
    EXPECT_EQ(GameData::screenshotNumber, 0);
    EXPECT_EQ(GameData::screenshotResolution, 2);
    EXPECT_EQ(GameData::screenShake, 10);
    EXPECT_EQ(GameData::musicVolume, 0);
    EXPECT_EQ(GameData::sfxVolume, 0);
    EXPECT_EQ(GameData::playTime, 0);
    EXPECT_EQ(GameData::level, 0);
    EXPECT_EQ(GameData::gems, 0);
    EXPECT_EQ(GameData::unlockProgression, 0);
    EXPECT_EQ(GameData::unlockItem, 0);
    for (int i = 0; i < kItemCount; ++i) {
        EXPECT_EQ(GameData::WornPiece(static_cast<Item>(i)), -1);
        EXPECT_TRUE(GameData::UnlockedPieces(static_cast<Item>(i)).empty());
    }
}

TEST_F(GameDataTest, FirstLaunchStartsANewGameAndWritesIt) {
    // Moved away from 1 first, so that the check below shows Initialize setting it back and not
    // merely leaving it alone.
    Time::SetTimeScale(0.25f);
    GameData::Initialize();

    // The flag is true while the launch is still to be done: Initialize clears it and
    // GameProcess::Reset raises it again.
    EXPECT_FALSE(GameData::init);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(GameData::saveFilePath, SavePath());
    ExpectNewGame();
    // The new game on disk is exactly what the reference serializer writes for it.
    EXPECT_EQ(ReadBytes(SavePath()), Fixture("newgame.dat"));
    EXPECT_EQ(Temporaries(SavePath()), 0);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

TEST_F(GameDataTest, LaunchWithAFileTakesEveryMemberButBuild) {
    auto stored = Fixture("midgame.dat");
    auto withOldBuild = stored;
    // Overwrites the four bytes of this value in place, so the file keeps its length and the later
    // offsets. The fixture itself holds 1 here, which is why the rewritten file can be compared
    // with the untouched fixture at the end.
    PutInt32(withOldBuild, 0x0404, 7);  // build
    WriteBytes(SavePath(), withOldBuild);

    GameData::Initialize();

    EXPECT_EQ(GameData::build, 1);
    EXPECT_EQ(GameData::gifNumber, 6);
    EXPECT_EQ(GameData::screenshotNumber, 7);
    EXPECT_EQ(GameData::screenshotResolution, 2);
    EXPECT_EQ(GameData::screenShake, 10);
    EXPECT_EQ(GameData::musicVolume, 80);
    EXPECT_EQ(GameData::sfxVolume, 65);
    EXPECT_EQ(GameData::playTime, 123.25f);
    EXPECT_EQ(GameData::level, 17);
    EXPECT_EQ(GameData::gems, 12345);
    EXPECT_EQ(GameData::unlockProgression, 0.5f);
    EXPECT_EQ(GameData::unlockItem, 3);
    EXPECT_EQ(GameData::hair, 2);
    EXPECT_EQ(GameData::makeup, 1);
    EXPECT_EQ(GameData::top, -1);
    EXPECT_EQ(GameData::skirt, 4);
    EXPECT_EQ(GameData::heel, 0);
    EXPECT_TRUE(GameData::hairsUnlocked.SameValues(Int32List{1, 2, 3}));
    EXPECT_TRUE(GameData::makeupsUnlocked.SameValues(Int32List{1}));
    EXPECT_TRUE(GameData::topsUnlocked.empty());
    EXPECT_TRUE(GameData::skirtsUnlocked.SameValues(Int32List{4, 2}));
    // Two pieces in an array of 20: the stored array length survives loading and is not trimmed to
    // the element count. Trimmed, the file written back would be shorter than the fixture.
    EXPECT_EQ(GameData::skirtsUnlocked.Capacity(), 20);
    EXPECT_EQ(GameData::heelsUnlocked.Count(), 9);
    // Rewritten at once with build 1 and otherwise unchanged, capacities and counters included.
    EXPECT_EQ(ReadBytes(SavePath()), stored);
}

// The hair list decides for all five: when it is null, the other lists are dropped as well, while
// plain values such as gems and level are still taken. The launch then saves, so the file no
// longer holds a null list.
TEST_F(GameDataTest, AbsentHairListEmptiesAllFiveLists) {
    WriteBytes(SavePath(), Fixture("nullhair.dat"));
    GameData::Initialize();

    EXPECT_EQ(GameData::gems, 12345);
    EXPECT_EQ(GameData::level, 17);
    for (int i = 0; i < kItemCount; ++i)
        EXPECT_TRUE(GameData::UnlockedPieces(static_cast<Item>(i)).empty());
    DataVantrel saved;
    std::string error;
    ASSERT_TRUE(DataVantrel::Deserialize(ReadBytes(SavePath()), saved, error)) << error;
    ASSERT_TRUE(saved.hairsUnlocked.has_value());
    EXPECT_TRUE(saved.topsUnlocked->empty());
}

// Here the hair list is present, so each other list is judged by itself: a null one becomes an
// empty list and the stored ones stay. Lists not assigned in the record are written as null.
TEST_F(GameDataTest, AbsentOtherListStartsEmptyAndTheRestAreKept) {
    DataVantrel r;
    r.build = 1;
    r.gems = 5;
    r.hairsUnlocked = Int32List{3};
    r.topsUnlocked = Int32List{1, 2};
    WriteBytes(SavePath(), r.Serialize());  // makeups, skirts and heels null
    GameData::Initialize();

    EXPECT_TRUE(GameData::hairsUnlocked.SameValues(Int32List{3}));
    EXPECT_TRUE(GameData::topsUnlocked.SameValues(Int32List{1, 2}));
    EXPECT_TRUE(GameData::makeupsUnlocked.empty());
    GameData::makeupsUnlocked.Add(4);  // usable, not a missing list
    EXPECT_TRUE(GameData::SaveGameData());
}

TEST_F(GameDataTest, SecondInitializeChangesNothingAndReadsNoFile) {
    GameData::Initialize();
    // Changed in memory only. A second load or a fresh start would replace 77, so the value shows
    // that Initialize returned early.
    GameData::gems = 77;
    WriteBytes(SavePath(), {0x42});  // would be moved aside if it were read

    GameData::Initialize();

    EXPECT_EQ(GameData::gems, 77);
    EXPECT_EQ(ReadBytes(SavePath()), std::vector<uint8_t>{0x42});
    EXPECT_FALSE(fs::exists(SavePath() + ".bad"));
}

TEST_F(GameDataTest, SaveWritesTheCurrentMembers) {
    GameData::Initialize();
    GameData::gems += 250;
    GameData::hairsUnlocked.Add(5);
    GameData::hair = 5;
    ASSERT_TRUE(GameData::SaveGameData());

    // Decodes the file directly and does not launch again, so the check covers what the save wrote
    // without leaning on the load step.
    DataVantrel saved;
    std::string error;
    ASSERT_TRUE(DataVantrel::Deserialize(ReadBytes(SavePath()), saved, error)) << error;
    EXPECT_EQ(saved.gems, 250);
    EXPECT_EQ(saved.hair, 5);
    EXPECT_TRUE(saved.hairsUnlocked->SameValues(Int32List{5}));
}

// One way of spoiling a save file. The bytes come from a function that the test body calls, so the
// fixture is read while the test runs and not while the parameters are being listed.
struct Damage {
    const char* name;
    std::vector<uint8_t> (*make)();
    const char* reason;  // a fragment of the error line
};

std::vector<uint8_t> Empty() {
    return {};
}
std::vector<uint8_t> Truncated() {
    auto b = Fixture("midgame.dat");
    // Byte 700 lies before offset 0x0404 (1028), where the build value is stored, so the cut
    // removes all of the values from there on.
    b.resize(700);
    return b;
}
std::vector<uint8_t> BogusRecord() {
    auto b = Fixture("midgame.dat");
    b[0x0461] = 0x2a;  // where the first list record starts
    return b;
}
std::vector<uint8_t> SizeOverArray() {
    auto b = Fixture("midgame.dat");
    // Only the count is changed; the array record keeps its length of 4. A reader that took the
    // count on trust would go one element past the array's end.
    PutInt32(b, 0x050a, 5);  // hairsUnlocked._size; its array holds 4
    return b;
}
std::vector<uint8_t> NoMessageEnd() {
    auto b = Fixture("midgame.dat");
    // All the member values are still there, so only a reader that insists on the closing record
    // notices the loss.
    b.pop_back();
    return b;
}
std::vector<uint8_t> OtherRoot() {
    auto b = Fixture("midgame.dat");
    // Index 10 is the final letter of the eleven-letter class name. The length stays right and the
    // stream still parses, so only comparing the name can reject it.
    b[0x0063 + 10] = 'x';  // "DataVantrex"
    return b;
}

class DamagedFileTest : public SaveTest, public ::testing::WithParamInterface<Damage> {};

// A file that cannot be loaded must not stop the launch, and its bytes must not be lost: they are
// kept under the .bad name, and a new game is written in their place.
TEST_P(DamagedFileTest, IsMovedAsideAndANewGameIsSaved) {
    const auto damaged = GetParam().make();
    WriteBytes(SavePath() + ".bad", {1, 2, 3});  // an older one, replaced
    WriteBytes(SavePath(), damaged);

    GameData::Initialize();

    ExpectNewGame();
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), damaged);
    EXPECT_EQ(ReadBytes(SavePath()), Fixture("newgame.dat"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "savedata.dat.bad"));
    // Ties each damage to its own message, so a file refused for some other reason fails the test.
    // On failure the last log line is printed.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, GetParam().reason))
        << (Log::Lines().empty() ? "" : Log::Lines().back().text);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Save, DamagedFileTest,
    ::testing::Values(Damage{"Empty", Empty, "empty stream"},
                      Damage{"Truncated", Truncated, "truncated"},
                      Damage{"BogusRecordType", BogusRecord, "unknown record type 0x2a"},
                      Damage{"SizeOverArray", SizeOverArray, "_size 5 above the array's length 4"},
                      Damage{"NoMessageEnd", NoMessageEnd, "without a message end"},
                      Damage{"OtherRoot", OtherRoot, "not DataVantrel"}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the name of the save stage at which the writing process is taken to die.
class CrashDuringSaveTest : public SaveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CrashDuringSaveTest, LeavesTheOldFileWhole) {
    const auto stored = Fixture("midgame.dat");
    WriteBytes(SavePath(), stored);
    // This launch already rewrites the file. The fixture has build 1, so the bytes come out the
    // same and can still serve as the old file below.
    GameData::Initialize();

    GameData::gems = 999;
    const std::string stage = GetParam();
    // Returning true ends the save at that stage with its temporary file left behind, as a dead
    // process would leave it. The three stages used here all come before the rename, so the save
    // file has not been touched yet.
    GameData::saveFailpoint = [&](std::string_view s) { return s == stage; };
    EXPECT_FALSE(GameData::SaveGameData());
    EXPECT_EQ(ReadBytes(SavePath()), stored);
    EXPECT_EQ(Temporaries(SavePath()), 1);  // what the dead process left

    // The next launch finds the old progress and saves beside the leftover, leaving none of its
    // own.
    GameProcess::Reset();
    // Reset has also cleared the failpoint. Otherwise the save made by this launch would stop at
    // the same stage and leave a second temporary file.
    GameData::Initialize();
    EXPECT_EQ(GameData::gems, 12345);
    EXPECT_FALSE(fs::exists(SavePath() + ".bad"));
    EXPECT_EQ(Temporaries(SavePath()), 1);
}

INSTANTIATE_TEST_SUITE_P(Save, CrashDuringSaveTest,
                         ::testing::Values("partial", "written", "synced"),
                         [](const auto& info) { return std::string(info.param); });

// The rename is the point where the new progress takes over: a process that dies right after it
// has lost nothing, so the next launch must find 31 gems.
TEST_F(GameDataTest, CrashAfterTheRenameLeavesTheNewFile) {
    GameData::Initialize();
    GameData::gems = 31;
    GameData::saveFailpoint = [](std::string_view s) { return s == "renamed"; };
    GameData::SaveGameData();
    GameProcess::Reset();
    GameData::Initialize();
    EXPECT_EQ(GameData::gems, 31);
}

TEST_F(GameDataTest, TwoSavesAtOnceLeaveOneWholeRecordAndReportHonestly) {
    GameData::Initialize();
    // Differs from our save in gems and in the length of a list, so the two files differ in size
    // too and a mixture would match neither.
    DataVantrel theirs = GameData::ToRecord();
    theirs.gems = 777;
    theirs.hairsUnlocked = Int32List{1, 2, 3, 4, 5};
    const auto theirBytes = theirs.Serialize();
    // Another process saves from start to finish while this one has written half of its file.
    bool theirsSaved = false, inside = false;
    // The inner write calls this same hook at its own "partial" stage. The flag is set before that
    // call, so the inner write runs through instead of starting another one without end. Returning
    // false lets both saves carry on.
    GameData::saveFailpoint = [&](std::string_view stage) {
        if (stage == "partial" && !inside) {
            inside = true;
            std::string error;
            theirsSaved = GameData::WriteSaveFile(SavePath(), theirBytes, error);
        }
        return false;
    };
    GameData::gems = 5;
    const auto ourBytes = GameData::ToRecord().Serialize();
    const bool oursSaved = GameData::SaveGameData();

    const auto onDisk = ReadBytes(SavePath());
    ASSERT_TRUE(onDisk == ourBytes || onDisk == theirBytes) << "the file mixes the two saves";
    // Each writer had a file of its own: both succeed and the later rename wins.
    EXPECT_TRUE(theirsSaved);
    EXPECT_TRUE(oursSaved);
    // Our rename comes after the inner save has finished, so the file ends with 5 gems and not
    // 777.
    EXPECT_EQ(onDisk, ourBytes);
}

TEST_F(GameDataTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
    GameData::Initialize();
    const auto before = ReadBytes(SavePath());
    GameData::gems = 5;
    bool saved = true;
    {
        // Every file descriptor the process may have is in use: the temporary file cannot be
        // created, as on a system out of them.
        rlimit old{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
        // dup returns the lowest free descriptor number, which is what the limit below has to be
        // set to; the copy itself is closed at once.
        const int lowestFree = ::dup(0);
        ASSERT_GE(lowestFree, 0);
        ::close(lowestFree);
        rlimit none = old;
        // A new descriptor must be numbered below the soft limit. If dup gave 5, then 0 to 4 are
        // taken and a limit of 5 leaves no number to hand out. The hard limit is unchanged, so the
        // old soft limit can be put back without privileges.
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
        // The result is kept and checked only after the limit is restored: reading the file back
        // needs a descriptor, and a fatal check in here would leave the limit lowered for later
        // tests.
        saved = GameData::SaveGameData();
        ::setrlimit(RLIMIT_NOFILE, &old);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(SavePath()), before);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Could not save"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Too many open files"));
    EXPECT_EQ(Temporaries(SavePath()), 0);
}

TEST_F(GameDataTest, SavesOnlyWhatTheReaderAccepts) {
    GameData::Initialize();
    // The largest wig list whose file still fits the limit: each element of the stored array
    // takes 4 bytes.
    auto withHairs = [](size_t n) {
        // Has two effects: it replaces the live hair list with one whose array has n elements, and
        // it returns the size of the file that would result. A call made just for the size
        // therefore still changes the state to be saved.
        GameData::hairsUnlocked = Int32List::FromParts(std::vector<int32_t>(n), 0, 0);
        return GameData::ToRecord().Serialize().size();
    };
    // The size with one element already counts everything around the array, so the room left is
    // divided by 4 and that one element is added back. If that size were 2001, then (16777216 -
    // 2001) / 4 gives 4193803 and n is 4193804: a file of 16777213 bytes, and one element more
    // makes 16777217, over the limit.
    const size_t n = (GameData::kMaxSaveFileBytes - withHairs(1)) / 4 + 1;
    ASSERT_LE(withHairs(n), GameData::kMaxSaveFileBytes);
    ASSERT_GT(withHairs(n + 1), GameData::kMaxSaveFileBytes);

    // Needed again, because the check above left the list one element too long.
    withHairs(n);
    ASSERT_TRUE(GameData::SaveGameData());
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(GameData::ReadSaveFile(SavePath(), bytes, error)) << error;

    // Puts a small file on disk first, so that the refused save below has something clearly
    // different to leave untouched.
    GameData::hairsUnlocked = {};
    ASSERT_TRUE(GameData::SaveGameData());
    const auto small = ReadBytes(SavePath());
    withHairs(n + 1);
    EXPECT_FALSE(GameData::SaveGameData());
    EXPECT_TRUE(ReadBytes(SavePath()) == small) << "the file on disk was replaced";
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "larger than the 16777216 bytes a save file may hold"));
    EXPECT_EQ(Temporaries(SavePath()), 0);
}

TEST_F(GameDataTest, NamedPipeInPlaceOfTheSaveIsRefusedWithoutWaiting) {
    // No launch has run yet to create the folder, and a pipe cannot be made in a folder that does
    // not exist.
    fs::create_directories(fs::path(SavePath()).parent_path());
    ASSERT_TRUE(namedpipe::Make(SavePath()));

    // Opening a pipe for reading normally blocks until something opens it for writing. A launch
    // that opened the path the plain way would hang here.
    EXPECT_TRUE(namedpipe::ReturnsWithoutAWriter(SavePath(), [] { GameData::Initialize(); }));

    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not a regular file"));
    // Looks at the type without opening the file, as reading the pipe back could block. The pipe
    // itself has been moved aside, just like a damaged file, which frees the name for the new
    // save.
    EXPECT_EQ(fs::symlink_status(SavePath() + ".bad").type(), fs::file_type::fifo);
    ExpectNewGame();
    EXPECT_EQ(ReadBytes(SavePath()), Fixture("newgame.dat"));
}

// A platform and where its save is expected, relative to the test's data folder.
struct PlatformCase {
    RuntimePlatform platform;
    const char* file;  // under the data folder; "" for none
};

class SaveLocationTest : public SaveTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(SaveLocationTest, FileGoesWhereThePlatformKeepsIt) {
    // Must come before Initialize, which works out the save path from the platform.
    Application::SetPlatform(GetParam().platform);
    GameData::Initialize();
    const std::string file = GetParam().file;
    // With no path for the platform the game still starts as a new one, but it logs both errors
    // and writes nothing to the data folder.
    if (file.empty()) {
        EXPECT_EQ(GameData::saveFilePath, "");
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "Platform not found"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "Platform save file path not found"));
        EXPECT_TRUE(fs::is_empty(dir_));
        ExpectNewGame();
    } else {
        EXPECT_EQ(GameData::saveFilePath, dir_ + "/" + file);
        EXPECT_EQ(ReadBytes(dir_ + "/" + file), Fixture("newgame.dat"));
        EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveLocationTest,
    ::testing::Values(PlatformCase{RuntimePlatform::LinuxEditor, "User/Data/savedata.dat"},
                      PlatformCase{RuntimePlatform::WindowsEditor, "User/Data/savedata.dat"},
                      PlatformCase{RuntimePlatform::OSXEditor, "User/Data/savedata.dat"},
                      PlatformCase{RuntimePlatform::OSXPlayer, "User/Data/savedata.dat"},
                      PlatformCase{RuntimePlatform::Android, "Data/savedata.dat"},
                      PlatformCase{RuntimePlatform::IPhonePlayer, "Data/savedata.dat"},
                      PlatformCase{RuntimePlatform::WebGL, "Data/savedata.dat"},
                      PlatformCase{RuntimePlatform::Other, ""}),
    [](const auto& info) {
        // The enum value has no printable name, so its number makes the test name unique.
        return "Platform" + std::to_string(static_cast<int>(info.param.platform));
    });

TEST_F(GameDataTest, FirstLaunchCreatesAMissingDataFolder) {
    // Several levels are missing, so creating only the last folder would not be enough.
    const std::string nested = dir_ + "/not/yet/there";
    ::setenv("STRUT_DATA_DIR", nested.c_str(), 1);
    GameData::Initialize();
    EXPECT_TRUE(fs::exists(nested + "/User/Data/savedata.dat"));
}

// The record as this process started, taken before the first test touches GameData (not during
// static initialisation, where the serializer's own tables may not be set up yet): what a fresh
// launch has.
std::vector<uint8_t> recordAtLaunch;
class RecordAtLaunch : public ::testing::Environment {
    void SetUp() override { recordAtLaunch = GameData::ToRecord().Serialize(); }
};
// The initializer is there for its side effect, registering the environment before the tests run.
// GoogleTest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] const auto* const kRecordAtLaunch =
    ::testing::AddGlobalTestEnvironment(new RecordAtLaunch);

TEST_F(GameDataTest, ResetReturnsEveryMemberToItsStartUpValue) {
    GameData::Initialize();
    // Every member of the record away from its start-up value.
    const auto members = savedmembers::All();
    for (size_t i = 0; i < members.size(); ++i) members[i].mark(static_cast<int>(i));
    GameData::saveFailpoint = [](std::string_view) { return true; };
    // Guards the test itself: if the marks had changed nothing, the comparison after the reset
    // would prove nothing.
    ASSERT_FALSE(GameData::ToRecord().Serialize() == recordAtLaunch);

    GameProcess::Reset();

    // An empty vector would mean that the launch state was never recorded.
    ASSERT_FALSE(recordAtLaunch.empty());
    EXPECT_TRUE(GameData::ToRecord().Serialize() == recordAtLaunch) << "a member kept its value";
    EXPECT_TRUE(GameData::init);
    EXPECT_EQ(GameData::saveFilePath, "");
    EXPECT_FALSE(GameData::saveFailpoint);
}

// Each member in turn takes a value of its own while the others keep the new game's: the file
// holds it under the member's name, and the next launch reads it back (all but the running
// game's own, which stays the game's).
TEST_F(GameDataTest, EverySavedMemberIsWrittenAndReadBackUnderItsName) {
    const auto members = savedmembers::All();
    // A member added to the record but not to the list in savedmembers fails here, before it could
    // go untested.
    ASSERT_EQ(members.size(), static_cast<size_t>(DataVantrel::kMemberCount));
    for (size_t i = 0; i < members.size(); ++i) {
        const auto& m = members[i];
        SCOPED_TRACE(m.name);
        ASSERT_EQ(DataVantrel::kMemberNames[i], m.name) << "the record's members in file order";
        // Each pass needs a true new game. Without the reset Initialize would do nothing, and with
        // the old file in place it would load the value marked in the previous pass.
        GameProcess::Reset();
        fs::remove(SavePath());
        GameData::Initialize();  // a new game, saved
        const Json newGame = savedmembers::RecordJson(GameData::ToRecord());
        Json expected = newGame;
        // mark changes the live member and returns the value it set, so this line prepares both
        // the expectation and the state that the next line saves.
        expected.Set(m.name, m.mark(static_cast<int>(i)));
        ASSERT_TRUE(GameData::SaveGameData());

        DataVantrel saved;
        std::string error;
        ASSERT_TRUE(DataVantrel::Deserialize(ReadBytes(SavePath()), saved, error)) << error;
        // Compares the whole record and not just the one member, so a value that also landed under
        // another name is caught.
        EXPECT_EQ(savedmembers::RecordJson(saved).Dump(), expected.Dump());

        GameProcess::Reset();
        GameData::Initialize();
        // A kept member is written with its marked value but not taken back at launch, so the new
        // game's record is expected again. For the rest, the marked value must return.
        EXPECT_EQ(savedmembers::RecordJson(GameData::ToRecord()).Dump(),
                  (m.kept ? newGame : expected).Dump());
        EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
    }
}

// Checks that an item, its text key and the two members behind it belong together in both lookups.
// The names do not always match: Wig goes with "hair" and Shoes with "heel".
TEST(SlotTest, KeysItemsAndMembersAgree) {
    GameProcess::Reset();
    // Holds addresses and not values, since freshly reset slots have equal contents and a lookup
    // returning the wrong one would go unnoticed.
    struct Row {
        Item item;
        const char* key;
        int32_t* worn;
        Int32List* unlocked;
    };
    const Row rows[] = {
        {Item::Wig, "hair", &GameData::hair, &GameData::hairsUnlocked},
        {Item::MakeUp, "makeup", &GameData::makeup, &GameData::makeupsUnlocked},
        {Item::Top, "top", &GameData::top, &GameData::topsUnlocked},
        {Item::Skirt, "skirt", &GameData::skirt, &GameData::skirtsUnlocked},
        {Item::Shoes, "heel", &GameData::heel, &GameData::heelsUnlocked},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(SlotKey(r.item), r.key);
        EXPECT_EQ(ItemForSlotKey(r.key), r.item);
        // The lookup by item returns a reference, so its address is compared. The lookup by key
        // returns a pointer, which leaves room for null when the key is unknown.
        EXPECT_EQ(&GameData::WornPiece(r.item), r.worn);
        EXPECT_EQ(GameData::WornPiece(r.key), r.worn);
        EXPECT_EQ(&GameData::UnlockedPieces(r.item), r.unlocked);
        EXPECT_EQ(GameData::UnlockedPieces(r.key), r.unlocked);
    }
    // Near misses: lower-case item names and a key with a capital letter. Keys must match exactly,
    // and an unknown one gives no item and null pointers, not a default slot.
    for (const char* other : {"", "shoes", "Hair", "wig"}) {
        EXPECT_FALSE(ItemForSlotKey(other).has_value());
        EXPECT_EQ(GameData::WornPiece(other), nullptr);
        EXPECT_EQ(GameData::UnlockedPieces(other), nullptr);
    }
}

}  // namespace
