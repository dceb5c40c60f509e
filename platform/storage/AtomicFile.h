#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct AtomicWriteOptions {
    // The new file is readable and writable by its owner only (for files that hold keys);
    // otherwise it gets what the process's umask leaves of 0666.
    bool ownerOnly = false;
    // Test hook, asked at each stage of the write: "partial" (half the bytes written), "written"
    // (all of them), "synced" (flushed to disk and closed), "renamed" (in place, its folder not yet
    // flushed). Returning true stops the write right there, as if the process died, leaving the
    // disk as it is at that moment, and the write returns false.
    std::function<bool(std::string_view stage)> stopAt;
};

// Replaces a file all at once: the bytes go to a temporary file of this call's own in the same
// folder, are flushed to disk, and the temporary is renamed over the destination, then the folder
// is flushed so that the rename lasts. A crash at any point leaves the old file or the new one,
// never a mix, and two writers at once leave one whole file or the other. The folder must exist.
// A destination that exists and is not a regular file (a symlink included) is refused and left
// as it is. On failure `error` says why and the temporary is removed. Temporaries beside the
// destination left by writers that died before their rename (their process is gone) are removed.
class AtomicFile {
  public:
    static bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                      const AtomicWriteOptions& options = {});
    static bool Write(const std::string& path, std::string_view text, std::string& error,
                      const AtomicWriteOptions& options = {});

    // Called with the path after every write that put a whole file in place. Where files live in
    // memory until they are flushed to lasting storage (the browser's), this is when to flush, so
    // that a page closed right after a save keeps it. Empty by default.
    static void SetOnWritten(std::function<void(const std::string& path)> hook);

    // Whether writes are flushed to lasting storage (the file's bytes, then its folder) before
    // they return; on by default. A writer whose folder is thrown away when it is done (the
    // simulator's runs) turns it off: each file is still replaced whole, as other readers see it,
    // but a power cut may lose it. Process-wide.
    static void SetFlushToDisk(bool flush);
    static bool flushToDisk();

    // Temporary files are named after the destination: "<path>.tmp-<process>-<counter>".
    static constexpr std::string_view kTempSuffix = ".tmp-";
};
