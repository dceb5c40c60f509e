// Feeds arbitrary bytes to the remote-configuration file: the JSON parser on its own (and its text
// written back must parse to the same value), then a whole fetch and activation from the file and
// the keys read the ways the game reads them.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/state/RemoteConfig.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"
#include "services/LocalRemoteConfig.h"
#include "services/Services.h"

namespace {

std::string folder, configPath;
LocalRemoteConfig* config = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "strut-fuzz-remote-XXXXXX");
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    configPath = folder + "/remote_config.json";
    ::setenv("STRUT_DATA_DIR", folder.c_str(), 1);
    Settings::SetString("RemoteConfigPath", configPath);
    auto service = std::make_unique<LocalRemoteConfig>();
    config = service.get();
    config->SetLatency(0);
    config->SetOutcome(LocalRemoteConfig::Outcome::Success);
    Services::SetRemoteConfig(std::move(service));
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Json value;
    JsonError error;
    if (Json::Parse(text, value, error)) {
        Json back;
        if (!Json::Parse(value.Dump(), back, error) || !(back == value)) std::abort();
    } else {
        (void)error.ToString();
    }

    FILE* f = std::fopen(configPath.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    config->Fetch(0, nullptr);
    MainThread::Pump();
    config->Activate(nullptr);
    MainThread::Pump();
    // The keys the game reads at start, as it reads them (each read looks through every key, so
    // only these), and every key the file gave in each form.
    for (const char* key : {"hard_level", "simpler_items", "int_active", "ban_active"})
        (void)RemoteConfig::GetBool(key, false);
    for (const char* key : {"int_start", "int_timer", "ban_start"})
        (void)RemoteConfig::GetLong(key, 0);
    for (const std::string& key : config->Keys()) {
        ConfigValue value = config->GetValue(key);
        (void)value.BooleanValue();
        (void)value.LongValue();
        (void)value.DoubleValue();
    }
    Log::Clear();
    return 0;
}
