// Feeds arbitrary bytes to the stored-settings file as a launch finds it: the bytes are the file,
// the store reads it, and every entry is read back. A file that loads must save and load again to
// the same entries.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platform/storage/StoredFile.h"

namespace {

std::string folder;

void WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

std::map<std::string, std::string> Entries() {
    std::map<std::string, std::string> out;
    for (const std::string& key : Settings::Keys())
        out[key] = Settings::IsInt(key) ? "i" + std::to_string(Settings::GetInt(key))
                                        : "s" + Settings::GetString(key);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "strut-fuzz-settings-XXXXXX");
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    ::setenv("STRUT_DATA_DIR", folder.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Settings::Reload();  // fixes the path under the folder
    const std::string path = Settings::filePath();
    std::error_code ec;
    // Each input as a launch finds it with no copies beside it: the copy a whole input leaves
    // would otherwise stand in for the next damaged one.
    std::filesystem::remove(path + Settings::kBadSuffix, ec);
    std::filesystem::remove(path + std::string(StoredFile::kLastGoodSuffix), ec);
    WriteWhole(path, data, size);
    Settings::Reload();
    const bool damaged = std::filesystem::exists(path + Settings::kBadSuffix, ec);
    auto loaded = Entries();
    if (!damaged && !loaded.empty()) {
        if (!Settings::Save()) std::abort();
        Settings::Reload();
        if (Entries() != loaded) std::abort();
    }
    Log::Clear();
    return 0;
}
