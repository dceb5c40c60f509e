#include "content/ContentFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

#ifndef STRUT_CONTENT_DIR
#define STRUT_CONTENT_DIR "content"
#endif

namespace {
std::string& TestFolder() {
    static std::string folder;
    return folder;
}
std::uint64_t& GenerationCount() {
    static std::uint64_t count = 0;
    return count;
}
// Enough lines to find the faults of one bad edit; a file of garbage says the rest in a count.
constexpr size_t kMaxLoggedFaults = 20;

std::vector<std::function<bool()>>& Reloaders() {
    static std::vector<std::function<bool()>> list;
    return list;
}

// Reads the file whole; on any fault logs each, then "<file> refused: <consequence>".
bool LoadWhole(std::string_view name, const std::function<void(JsonValue)>& read,
               const std::string& consequence) {
    // Messages name the file as the designer edits it in the checkout, wherever it was read.
    const std::string shown = "content/" + std::string(name);
    JsonDocument doc = JsonDocument::Load(ContentFiles::Folder() + "/" + std::string(name), shown);
    if (doc.Parsed()) {
        read(doc.Root());
        doc.CheckAllRead();
    }
    if (doc.Ok()) return true;
    const std::vector<std::string>& faults = doc.Errors();
    for (size_t i = 0; i < faults.size() && i < kMaxLoggedFaults; ++i) Log::Error(faults[i]);
    if (faults.size() > kMaxLoggedFaults)
        Log::Error(shown + ": " + std::to_string(faults.size() - kMaxLoggedFaults) +
                   " more faults");
    Log::Error(shown + " refused: " + consequence);
    return false;
}
}  // namespace

namespace ContentFiles {

std::string Folder() {
    if (!TestFolder().empty()) return TestFolder();
    if (const char* over = std::getenv("STRUT_CONTENT_DIR"); over && *over) return over;
#ifdef STRUT_CONTENT_SOURCE_DIR
    // The checkout this build came from, as for the scene files: the window's reload key then
    // shows a designer's edit of the catalogue with the screens', without a build. A build
    // carried elsewhere, and the page, read their own copies.
    std::error_code ec;
    if (std::filesystem::is_regular_file(STRUT_CONTENT_SOURCE_DIR "/catalogue.json", ec))
        return STRUT_CONTENT_SOURCE_DIR;
#endif
    return STRUT_CONTENT_DIR;
}

void SetFolderForTests(const std::string& folder) {
    TestFolder() = folder;
    ++GenerationCount();
}

std::uint64_t Generation() {
    return GenerationCount();
}

bool Load(std::string_view name, std::string_view without,
          const std::function<void(JsonValue)>& read) {
    return LoadWhole(name, read, "the game goes without " + std::string(without));
}

bool Reread(std::string_view name, const std::function<void(JsonValue)>& read) {
    return LoadWhole(name, read, "the game keeps the one it read before");
}

void AddReloader(std::function<bool()> reload) {
    Reloaders().push_back(std::move(reload));
}

int ReloadAll() {
    int refused = 0;
    for (const auto& reload : Reloaders())
        if (!reload()) ++refused;
    return refused;
}

Color ReadColor(const JsonValue& value) {
    if (!value.Expect(JsonKind::Array)) return {};
    const std::vector<JsonValue> channels = value.Items();
    if (channels.size() != 3 && channels.size() != 4) {
        value.Error("a colour is [r, g, b] or [r, g, b, a]");
        return {};
    }
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < channels.size(); ++i) {
        c[i] = channels[i].Float();
        if (!(c[i] >= 0 && c[i] <= 1)) channels[i].Error("a colour's channels are from 0 to 1");
    }
    return {c[0], c[1], c[2], c[3]};
}

Vector3 ReadVector3(const JsonValue& value) {
    if (!value.Expect(JsonKind::Array)) return {};
    const std::vector<JsonValue> parts = value.Items();
    if (parts.size() != 3) {
        value.Error("expected three numbers [x, y, z]");
        return {};
    }
    return {parts[0].Float(), parts[1].Float(), parts[2].Float()};
}

}  // namespace ContentFiles
