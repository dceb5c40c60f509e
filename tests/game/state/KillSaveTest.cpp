// A saving process killed outright at random moments, again and again: each time the file it
// leaves loads, and holds exactly the last state saved whole or the one being saved when the kill
// came, never a mix of two and never an older one. The child writes the number of each state to a
// log before saving it, so the parent knows which two states are candidates after the kill.
//
// STRUT_KILL_COUNT sets the kills per file (60 unless set; the README runs 500), and a twentieth
// of it the rounds of damages and kills.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/boot/GameProcess.h"
#include "game/state/DataVantrel.h"
#include "game/state/GameData.h"
#include "platform/storage/Settings.h"
#include "tests/game/state/SaveFiles.h"

using namespace savefiles;
namespace fs = std::filesystem;

namespace {

int KillCount() {
    const char* v = std::getenv("STRUT_KILL_COUNT");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 60;
}

// The numbers the child logged in full, in order (a line cut short by the kill is not one).
std::vector<long> Announced(const std::string& log) {
    std::vector<long> out;
    std::string text = ReadText(log);
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(std::stol(text.substr(start, nl - start)));
    return out;
}

void Announce(int fd, long n) {
    const std::string line = std::to_string(n) + "\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
}

// Play as the child plays it: state n of the progress, every field moved as a session moves it.
void ApplyProgress(long n) {
    // Every member set, so that the state is the same whatever the launch loaded before.
    GameData::build = 1;
    GameData::gifNumber = 0;
    GameData::screenshotNumber = 0;
    GameData::screenshotResolution = 2;
    GameData::musicVolume = 0;
    GameData::sfxVolume = 0;
    GameData::level = static_cast<int32_t>(n);
    GameData::gems = static_cast<int32_t>((n * 137) % 100000);
    GameData::playTime = static_cast<float>(n) * 31.5f;
    GameData::unlockProgression = static_cast<float>(n % 10) / 10.f;
    GameData::unlockItem = static_cast<int32_t>(n % 7);
    GameData::screenShake = static_cast<int32_t>(n % 11);
    for (int i = 0; i < kItemCount; ++i) {
        auto item = static_cast<Item>(i);
        GameData::WornPiece(item) = static_cast<int32_t>((n + i) % 7) - 1;
        // Lists grow and shrink, so that the file's length changes from one save to the next.
        Int32List list;
        for (long k = 0; k < (n * (i + 3)) % 9; ++k) list.Add(static_cast<int32_t>((k + n) % 6));
        GameData::UnlockedPieces(item) = list;
    }
}

std::vector<uint8_t> ProgressBytes(long n) {
    ApplyProgress(n);
    std::vector<uint8_t> bytes;
    GameData::ToRecord().Serialize(bytes);
    return bytes;
}

// One kill of a child running `loop` from state `first` on; returns the numbers it announced.
std::vector<long> KillOnce(const std::string& log, long first, int delayMicros,
                           const std::function<void(int fd, long first)>& loop) {
    fs::remove(log);
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) ::_exit(2);
        loop(fd, first);
        ::_exit(0);
    }
    EXPECT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saving child ended by itself, status " << status;
    return Announced(log);
}

int Temporaries(const fs::path& folder, const std::string& name) {
    int n = 0;
    for (auto& e : fs::directory_iterator(folder))
        n += e.path().filename().string().starts_with(name + ".tmp");
    return n;
}

using KillSaveTest = SaveTest;

TEST_F(KillSaveTest, ProgressSurvivesKillsWholeAndCurrent) {
    const int kills = KillCount();
    const std::string log = dir_ + "/announced.log";
    GameData::saveFilePath = SavePath();
    std::mt19937 random(19);
    std::uniform_int_distribution<int> delay(0, 20000);

    // What the file holds now; nothing before the first save.
    std::optional<std::vector<uint8_t>> onDisk;
    long next = 0;
    int interrupted = 0;
    for (int round = 0; round < kills; ++round) {
        auto announced = KillOnce(log, next, delay(random), [](int fd, long n) {
            for (;; ++n) {
                Announce(fd, n);
                ApplyProgress(n);
                if (!GameData::SaveGameData()) ::_exit(4);
            }
        });
        for (size_t i = 0; i < announced.size(); ++i)
            ASSERT_EQ(announced[i], next + static_cast<long>(i)) << "round " << round;

        // The last state announced was being saved or had been; the one before it was saved whole.
        std::vector<std::optional<std::vector<uint8_t>>> candidates;
        candidates.push_back(announced.size() >= 2 ? ProgressBytes(announced[announced.size() - 2])
                                                   : onDisk);
        if (!announced.empty()) candidates.push_back(ProgressBytes(announced.back()));

        std::optional<std::vector<uint8_t>> now;
        if (fs::exists(SavePath())) {
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(GameData::ReadSaveFile(SavePath(), bytes, error)) << error;
            DataVantrel record;
            ASSERT_TRUE(DataVantrel::Deserialize(bytes, record, error))
                << "round " << round << ": " << error;
            // Through the game's own load step too, and back.
            GameData::ApplyRecord(record);
            GameData::build = 1;
            std::vector<uint8_t> loaded;
            GameData::ToRecord().Serialize(loaded);
            EXPECT_EQ(loaded, bytes);
            now = bytes;
        }
        const bool known = now == candidates.front() || now == candidates.back();
        ASSERT_TRUE(known) << "round " << round << ": the file after the kill is neither of the "
                           << announced.size() << " last states announced";
        interrupted += !announced.empty() && now != candidates.back();
        onDisk = now;
        next += static_cast<long>(announced.size());
    }
    EXPECT_FALSE(fs::exists(SavePath() + std::string(GameData::kBadSuffix)));
    // The kills did land among saves, not only before the first one.
    EXPECT_GT(next, kills);
    std::printf("%d kills, %ld saves begun, %d kills caught a save before its rename\n", kills,
                next, interrupted);

    // Temporaries the killed children left are cleared by the next save.
    ApplyProgress(next);
    ASSERT_TRUE(GameData::SaveGameData());
    EXPECT_EQ(Temporaries(fs::path(SavePath()).parent_path(), "savedata.dat"), 0);
}

// Damages and kills in any order. A damage spoils the save file on disk (cut short, or a wrong
// first byte); a kill ends a launch at a random moment: while it loads the save or recovers from
// a damaged one, or while it plays on and saves. After every step:
// - the game loads the newest save that is whole on disk (the file or its last-good copy), and
//   starts a new game only when none is;
// - no save that a launch loaded whole is ever lost, however many damages follow;
// - a kill loses no whole save: what is on disk after it is what was before, or one of the
//   states the launch saved.
// States are numbered: state n is ApplyProgress(n), -1 the new game.
constexpr long kNewGame = -1;
constexpr long kLaunching = -2;  // announced before the launch loads
constexpr long kLoaded = -3;     // and once it has loaded (and recovered, and saved)

// The state a file holds when it loads whole.
std::optional<long> WholeState(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    DataVantrel record;
    if (!GameData::ReadSaveFile(path, bytes, error) ||
        !DataVantrel::Deserialize(bytes, record, error))
        return std::nullopt;
    if (bytes == Fixture("newgame.dat")) return kNewGame;
    EXPECT_EQ(bytes, ProgressBytes(record.level)) << path << " holds a record no save wrote";
    return record.level;
}

std::optional<long> Newest(std::optional<long> a, std::optional<long> b) {
    if (!a) return b;
    if (!b) return a;
    return std::max(*a, *b);
}

std::string Describe(std::optional<long> state) {
    return state ? std::to_string(*state) : std::string("none");
}

TEST_F(KillSaveTest, DamagesAndKillsNeverLoseTheLastWholeSave) {
    // Every sequence of one to three damages and kills, each played a few times.
    std::vector<std::string> sequences;
    for (int length = 1; length <= 3; ++length)
        for (int bits = 0; bits < (1 << length); ++bits) {
            std::string seq;
            for (int i = 0; i < length; ++i) seq += (bits >> i) & 1 ? 'K' : 'D';
            sequences.push_back(seq);
        }
    const int rounds = std::max(1, KillCount() / 20);
    std::mt19937 random(29);
    std::uniform_int_distribution<int> delay(0, 2500);
    const std::string log = dir_ + "/announced.log";
    int kills = 0, inLaunch = 0, inSaves = 0;

    for (int round = 0; round < rounds; ++round) {
        for (size_t s = 0; s < sequences.size(); ++s) {
            const std::string& seq = sequences[s];
            SCOPED_TRACE("round " + std::to_string(round) + ", " + seq);
            const std::string folder = dir_ + "/story";
            const std::string save = folder + "/User/Data/savedata.dat";
            const std::string copy = save + ".last-good";
            fs::remove_all(folder);
            ::setenv("STRUT_DATA_DIR", folder.c_str(), 1);
            // Two launches: the first starts a new game and reaches state 1, the second loads it
            // and reaches state 2.
            GameProcess::Reset();
            GameData::Initialize();
            ApplyProgress(1);
            ASSERT_TRUE(GameData::SaveGameData());
            GameProcess::Reset();
            GameData::Initialize();
            ASSERT_EQ(GameData::level, 1);
            ApplyProgress(2);
            ASSERT_TRUE(GameData::SaveGameData());
            GameProcess::Reset();
            long next = 3;
            long loadedWhole = 1;  // the newest state a launch loaded

            for (size_t step = 0; step < seq.size(); ++step) {
                SCOPED_TRACE("step " + std::to_string(step));
                const auto before = Newest(WholeState(save), WholeState(copy));
                std::vector<long> saved;
                if (seq[step] == 'D') {
                    auto bytes = ReadBytes(save);
                    if (bytes.empty())
                        bytes = {0xff};
                    else if (random() % 2)
                        bytes.resize(random() % bytes.size());
                    else
                        bytes[0] = 0xff;
                    WriteBytes(save, bytes);
                    ASSERT_FALSE(WholeState(save)) << "the damage left a whole file";
                } else {
                    auto announced = KillOnce(log, next, delay(random), [](int fd, long n) {
                        GameProcess::Reset();
                        Announce(fd, kLaunching);
                        GameData::Initialize();
                        Announce(fd, kLoaded);
                        for (;; ++n) {
                            Announce(fd, n);
                            ApplyProgress(n);
                            if (!GameData::SaveGameData()) ::_exit(4);
                        }
                    });
                    ++kills;
                    bool loaded = false;
                    for (long a : announced) {
                        if (a == kLoaded) loaded = true;
                        if (a >= 0) saved.push_back(a);
                    }
                    inLaunch += !announced.empty() && !loaded;
                    inSaves += loaded;
                    // The launch loaded what was newest on disk, as the check below shows.
                    if (loaded && before) loadedWhole = std::max(loadedWhole, *before);
                    if (!saved.empty()) next = saved.back() + 1;
                }
                const auto primary = WholeState(save), kept = WholeState(copy);
                const auto newest = Newest(primary, kept);
                ASSERT_TRUE(newest && *newest >= loadedWhole)
                    << "state " << loadedWhole << " loaded whole and is gone; the file holds "
                    << Describe(primary) << ", its copy " << Describe(kept);
                if (seq[step] == 'K') {
                    const bool known = newest == before ||
                                       (!saved.empty() && *newest == saved.back()) ||
                                       (saved.size() >= 2 && *newest == saved[saved.size() - 2]);
                    ASSERT_TRUE(known && (!before || *newest >= *before))
                        << "after the kill the newest whole save is " << Describe(newest)
                        << ", before it " << Describe(before);
                }

                // The next launch loads the newest whole save. Played on a copy of the folder,
                // so that the story goes on from the files as the step left them.
                const std::string check = dir_ + "/check";
                fs::remove_all(check);
                fs::copy(folder, check, fs::copy_options::recursive);
                ::setenv("STRUT_DATA_DIR", check.c_str(), 1);
                GameProcess::Reset();
                Log::Clear();
                GameData::Initialize();
                const auto loadedBytes = GameData::ToRecord().Serialize();
                const bool fromCopy =
                    Log::Contains(LogLevel::Error, "loading savedata.dat.last-good");
                GameProcess::Reset();
                ::setenv("STRUT_DATA_DIR", folder.c_str(), 1);
                EXPECT_EQ(loadedBytes, ProgressBytes(*newest))
                    << "the game did not load state " << *newest;
                EXPECT_EQ(fromCopy, primary != newest);
            }
        }
    }
    std::printf("%d stories, %d kills: %d during a launch's load or recovery, %d while saving\n",
                rounds * static_cast<int>(sequences.size()), kills, inLaunch, inSaves);
}

using SettingsMap = std::map<std::string, std::string>;

// Step n of the stored settings changes one key, as the game changes them one at a time.
void ApplySettingStep(long n) {
    switch (n % 5) {
        case 0:
            Settings::SetInt("TutorialStage", static_cast<int>(n % 4));
            break;
        case 1:
            Settings::SetInt("Sound", static_cast<int>(n % 2));
            break;
        case 2:
            Settings::SetInt("SessionCount", static_cast<int>(n));
            break;
        case 3:
            Settings::SetString("AdSdkKey", std::string(static_cast<size_t>(n % 90), 'k'));
            break;
        default:
            Settings::SetInt("LastAdTime", -static_cast<int>(n * 3));
            break;
    }
}

SettingsMap StoreNow() {
    SettingsMap out;
    for (auto& key : Settings::Keys())
        out[key] = Settings::IsInt(key) ? "i" + std::to_string(Settings::GetInt(key))
                                        : "s" + Settings::GetString(key);
    return out;
}

TEST_F(KillSaveTest, StoredSettingsSurviveKillsWholeAndCurrent) {
    const int kills = KillCount();
    const std::string log = dir_ + "/announced.log";
    std::mt19937 random(23);
    std::uniform_int_distribution<int> delay(0, 20000);

    SettingsMap onDisk;
    long next = 0;
    for (int round = 0; round < kills; ++round) {
        auto announced = KillOnce(log, next, delay(random), [](int fd, long n) {
            // Each launch reads the store the last one left and goes on changing it.
            Settings::Reload();
            for (;; ++n) {
                Announce(fd, n);
                ApplySettingStep(n);
            }
        });
        for (size_t i = 0; i < announced.size(); ++i)
            ASSERT_EQ(announced[i], next + static_cast<long>(i)) << "round " << round;

        // The parent replays the steps on the store it saw last, to know the two candidates.
        Settings::ResetProcessState();
        fs::path replay = fs::path(dir_) / "replay";
        fs::create_directories(replay);
        ::setenv("STRUT_DATA_DIR", replay.c_str(), 1);
        Settings::DeleteAll();
        for (auto& [key, v] : onDisk)
            v[0] == 'i' ? Settings::SetInt(key, std::stoi(v.substr(1)))
                        : Settings::SetString(key, v.substr(1));
        SettingsMap before = onDisk, last = onDisk;
        for (long n : announced) {
            before = last;
            ApplySettingStep(n);
            last = StoreNow();
        }
        Settings::ResetProcessState();
        ::setenv("STRUT_DATA_DIR", dir_.c_str(), 1);

        Log::Clear();
        Settings::Reload();
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "")) << "round " << round;
        SettingsMap now = StoreNow();
        ASSERT_TRUE(now == before || now == last)
            << "round " << round << ": the stored settings after the kill are neither of the "
            << "last two states announced";
        onDisk = now;
        next += static_cast<long>(announced.size());
    }
    EXPECT_GT(next, kills);
    EXPECT_FALSE(fs::exists(Settings::filePath() + Settings::kBadSuffix));
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(Temporaries(fs::path(Settings::filePath()).parent_path(), Settings::kFileName), 0);
}

}  // namespace
