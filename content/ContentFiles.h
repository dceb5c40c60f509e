#pragma once
// The content a designer edits without a build: content/catalogue.json, content/levels.json and
// content/palette.json, copied into the build's data/content (the page's /content). Each is read
// once per process on first use, through JsonReader: a file with any fault is refused whole, each
// fault logged as "content/<file>:line: what" and one line saying what the game goes without, and
// the game runs on with the files that loaded. Nothing half-read is ever used.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/JsonReader.h"
#include "platform/core/Math.h"

namespace ContentFiles {
// Where the files are read: $STRUT_CONTENT_DIR when set (a designer's checkout of content/, so
// an edit needs no build at all), otherwise the build's copy.
std::string Folder();
// Reads the folder's file `name`, hands its root to `read`, and reports the keys it never asked
// for. True when the file had no fault; otherwise every fault is logged as an error with
// "content/<name>:line: ", then one error "content/<name> refused: the game goes without <what>".
bool Load(std::string_view name, std::string_view without,
          const std::function<void(JsonValue)>& read);
// Reads the file again for the window's reload key: true when it had no fault; otherwise its
// faults are logged as Load logs them, then "content/<name> refused: the game keeps the one it
// read before".
bool Reread(std::string_view name, const std::function<void(JsonValue)>& read);
// The window's reload key: every file the game has read so far is read again at once (so its
// faults show now) and replaces what the game had; a refused one leaves the game what it had, so
// a slip while editing loses nothing. A file not read yet is read at its first use as ever.
// What the scene already made from the old values stays until it is built again (the next
// load). Returns how many files were refused.
int ReloadAll();
// Tests point the files at another folder (an empty path: back to Folder()); every file is read
// again on its next use.
void SetFolderForTests(const std::string& folder);
// Counts SetFolderForTests calls: a file read under an older count is read again.
std::uint64_t Generation();

// Adds what ReloadAll calls for one file (ContentFile does, once for each file).
void AddReloader(std::function<bool()> reload);

// A colour as content writes it: [r, g, b] or [r, g, b, a], each channel from 0 to 1.
Color ReadColor(const JsonValue& value);
// Three numbers.
Vector3 ReadVector3(const JsonValue& value);

// One file's data, read on its first use (and again after SetFolderForTests); a refused file
// leaves T as it is default-constructed. ReloadAll reads it again in place.
template <class T>
class ContentFile {
  public:
    using Reader = void (*)(JsonValue, T&);
    ContentFile(const char* name, const char* without, Reader read)
        : name_(name), without_(without), read_(read) {
        // Only ever the game's few function-level statics, which live for the process.
        AddReloader([this] { return Reload(); });
    }
    const T& Get() {
        if (!loaded_ || generation_ != Generation()) {
            loaded_ = true;
            generation_ = Generation();
            T fresh;
            data_ = T{};
            ok_ = Load(name_, without_, [&](JsonValue root) { read_(root, fresh); });
            if (ok_) data_ = std::move(fresh);
        }
        return data_;
    }

    // Reads the file again; what it gives is kept only when it loads whole. False when it was
    // refused.
    bool Reload() {
        if (!loaded_ || generation_ != Generation()) {
            // Not read from this folder yet: read as at a first use.
            Get();
            return ok_;
        }
        T fresh;
        if (!Reread(name_, [&](JsonValue root) { read_(root, fresh); })) return false;
        data_ = std::move(fresh);
        return true;
    }

  private:
    const char* name_;
    const char* without_;
    Reader read_;
    bool loaded_ = false;
    bool ok_ = false;
    std::uint64_t generation_ = 0;
    T data_{};
};
}  // namespace ContentFiles
