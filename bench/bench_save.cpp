// Save record speed: serialising one record to memory and parsing it back (goal: at most 2 us
// each), and a whole SaveGameData with its atomic replace on the local disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/boot/GameProcess.h"
#include "game/state/DataVantrel.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"

namespace {

// A player well into the game: every list in use, one with spare capacity.
DataVantrel MidGameRecord() {
    DataVantrel r;
    r.build = 1;
    r.gifNumber = 6;
    r.screenshotNumber = 7;
    r.screenshotResolution = 2;
    r.screenShake = 10;
    r.musicVolume = 80;
    r.sfxVolume = 65;
    r.playTime = 123.25f;
    r.level = 17;
    r.gems = 12345;
    r.unlockProgression = 0.5f;
    r.unlockItem = 3;
    r.hair = 2;
    r.makeup = 1;
    r.top = -1;
    r.skirt = 4;
    r.heel = 0;
    r.hairsUnlocked = Int32List{1, 2, 3};
    r.makeupsUnlocked = Int32List{1};
    r.topsUnlocked = Int32List{};
    r.skirtsUnlocked = Int32List{4, 2};
    r.heelsUnlocked = Int32List{1, 2, 3, 4, 5, 6, 7, 8, 9};
    return r;
}

void BM_SerializeRecord(benchmark::State& state) {
    const DataVantrel r = MidGameRecord();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        out.clear();
        r.Serialize(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_SerializeRecord);

void BM_ParseRecord(benchmark::State& state) {
    const std::vector<uint8_t> bytes = MidGameRecord().Serialize();
    for (auto _ : state) {
        DataVantrel r;
        std::string error;
        bool ok = DataVantrel::Deserialize(bytes, r, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r.gems);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseRecord);

// The whole save as the game does it: record from the members, bytes, temporary file, fsync,
// rename, folder sync. Dominated by the disk's flush; runs in a scratch folder.
void BM_SaveGameDataToDisk(benchmark::State& state) {
    char pattern[] = "/tmp/strut-bench-save-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    ::setenv("STRUT_DATA_DIR", pattern, 1);
    Log::SetEcho(false);
    GameProcess::Reset();
    GameData::Initialize();
    GameData::ApplyRecord(MidGameRecord());
    for (auto _ : state) {
        ++GameData::gems;
        if (!GameData::SaveGameData()) state.SkipWithError("save failed");
    }
    GameProcess::Reset();
    std::filesystem::remove_all(pattern);
    ::unsetenv("STRUT_DATA_DIR");
}
BENCHMARK(BM_SaveGameDataToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
