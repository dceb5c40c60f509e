// Every input the fuzzers once tripped on (fuzz/regressions/<harness>/), read again through the
// paths its harness drives. Under the sanitizers a return of the fault fails here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/state/DataVantrel.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/storage/Json.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/Settings.h"
#include "platform/storage/StoredFile.h"
#include "services/LocalRemoteConfig.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

namespace fs = std::filesystem;

namespace {

// The kept inputs of one harness, in name order; none when it has no folder.
std::vector<fs::path> Inputs(const char* harness) {
    std::vector<fs::path> out;
    const fs::path dir = fs::path(STRUT_TEST_SOURCE_DIR) / "../../../fuzz/regressions" / harness;
    // With an error code a missing folder gives an empty range instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Bytes of 0x80 and above survive the trip through char: 0xFF may be read as -1, and converting
// that to uint8_t gives 255 again. A file that can't be opened gives an empty vector.
std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegressionsTest : public ServicesProcessTest {
  protected:
    FuzzRegressionsTest() : ServicesProcessTest("strut-fuzz-regressions") {}
};

TEST_F(FuzzRegressionsTest, SaveInputsAreReadOrRefusedWithAReason) {
    const auto inputs = Inputs("save");
    // An empty list would let the loop pass without testing anything, so this harness must have
    // inputs. The two tests below accept having none.
    ASSERT_FALSE(inputs.empty());
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.filename().string());
        const auto bytes = Bytes(path);
        NrbfDocument doc;
        NrbfError nrbfError;
        if (!NrbfReader::Parse(bytes, doc, nrbfError)) {
            EXPECT_FALSE(nrbfError.message.empty());
        }
        DataVantrel record;
        std::string error;
        if (DataVantrel::Deserialize(bytes, record, error)) {
            // The input itself is not compared, since a record may be written differently from how
            // it was read. What must hold is that the written form reads back and is then written
            // as the same bytes.
            const auto again = record.Serialize();
            DataVantrel back;
            ASSERT_TRUE(DataVantrel::Deserialize(again, back, error)) << error;
            EXPECT_EQ(back.Serialize(), again);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(FuzzRegressionsTest, SettingsInputsLoadOrAreMovedAsideWithAnErrorLine) {
    for (const auto& path : Inputs("settings")) {
        SCOPED_TRACE(path.filename().string());
        Settings::Reload();
        const std::string file = Settings::filePath();
        std::error_code ec;
        // Each input as a launch finds it with no copies beside it: the copy a whole input
        // leaves would otherwise stand in for the next damaged one.
        fs::remove(file + Settings::kBadSuffix, ec);
        fs::remove(file + std::string(StoredFile::kLastGoodSuffix), ec);
        // The previous input may still be in place, and without overwrite_existing the copy would
        // throw.
        fs::copy_file(path, file, fs::copy_options::overwrite_existing);
        // Cleared so that an error line found below comes from this input and not from an earlier
        // one.
        Log::Clear();
        Settings::Reload();
        // A file moved aside is the sign that the input was refused; then no keys may remain and
        // the log must say so. An input that loads has nothing more to prove than that the reload
        // finished.
        if (fs::exists(file + Settings::kBadSuffix)) {
            EXPECT_TRUE(Settings::Keys().empty());
            EXPECT_TRUE(Log::Contains(LogLevel::Error, "Stored settings file"));
        }
    }
}

TEST_F(FuzzRegressionsTest, RemoteConfigInputsAreFetchedOrFailTheFetchWithAWarning) {
    for (const auto& path : Inputs("remote_config")) {
        SCOPED_TRACE(path.filename().string());
        const auto bytes = Bytes(path);
        Json value;
        JsonError jsonError;
        // Text the parser accepts must still parse once dumped; refused text goes straight on to
        // the fetch.
        if (Json::Parse(std::string(bytes.begin(), bytes.end()), value, jsonError)) {
            Json back;
            EXPECT_TRUE(Json::Parse(value.Dump(), back, jsonError)) << jsonError.ToString();
        }
        LocalRemoteConfig config;
        config.SetLatency(0);
        config.SetOutcome(LocalRemoteConfig::Outcome::Success);
        Settings::SetString("RemoteConfigPath", path.string());
        Log::Clear();
        // Left empty until the callback runs, which tells a fetch that never answered from one
        // that answered with a failure.
        std::optional<FetchTaskState> state;
        config.Fetch(0, [&](FetchTaskState s) { state = s; });
        // The answer is looked for only after the main thread's queue has been run.
        MainThread::Pump();
        ASSERT_TRUE(state.has_value());
        if (*state != FetchTaskState::Completed) {
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Remote configuration unavailable"));
        }
        // Done after a failed fetch as well, so activation and the reads below are tried in both
        // states.
        config.Activate(nullptr);
        MainThread::Pump();
        // Every value is read as a number whatever it holds. The result is dropped, as the
        // conversion itself is what is being exercised.
        for (const auto& key : config.Keys()) (void)config.GetValue(key).LongValue();
    }
}

}  // namespace
