#include "platform/storage/StoredFile.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/FileRead.h"

namespace fs = std::filesystem;

namespace {

// Damaged files this launch could not move aside: they are not written over.
std::set<std::string>& Blocked() {
    static std::set<std::string> paths;
    return paths;
}

std::string NameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

AtomicWriteOptions CopyOptions(const StoredFile::Options& options) {
    AtomicWriteOptions o;
    o.ownerOnly = options.ownerOnly;
    return o;
}

// The damaged file's bytes, when they could be read, are copied aside and the file itself is
// left until a whole one replaces it; one that could not be read is renamed aside, which keeps it
// as it is whatever it is (a renamed link stays a link, a pipe a pipe).
bool MoveAside(const std::string& path, const std::vector<uint8_t>* bytes,
               const StoredFile::Options& options, std::string& why) {
    const std::string bad = path + std::string(StoredFile::kBadSuffix);
    if (bytes) return AtomicFile::Write(bad, *bytes, why, CopyOptions(options));
    std::error_code ec;
    fs::rename(path, bad, ec);
    if (ec) why = ec.message();
    return !ec;
}

// The copy is the last file that loaded whole; rewritten only when the file has changed since.
void KeepLastGood(const std::string& path, const std::vector<uint8_t>& bytes,
                  const StoredFile::Options& options) {
    const std::string copy = path + std::string(StoredFile::kLastGoodSuffix);
    std::vector<uint8_t> held;
    std::string why;
    if (FileRead::Whole(copy, options.maxBytes, held, why) == FileRead::Result::Read &&
        held == bytes)
        return;
    if (!AtomicFile::Write(copy, bytes, why, CopyOptions(options)))
        Log::Warning("Could not keep a copy of " + path + " as " + NameOf(copy) + " (" + why +
                     "); a damaged " + NameOf(path) + " would have no copy to load instead");
}

}  // namespace

StoredFile::Loaded StoredFile::Load(const std::string& path, const Options& options) {
    Blocked().erase(path);
    Loaded out;
    std::vector<uint8_t> bytes;
    std::string why;
    const FileRead::Result read = FileRead::Whole(path, options.maxBytes, bytes, why);
    if (read == FileRead::Result::Missing) return out;
    if (read == FileRead::Result::Read && options.whole(bytes, why)) {
        if (DataFolderLock::MayWrite()) KeepLastGood(path, bytes, options);
        out.source = Source::File;
        out.bytes = std::move(bytes);
        return out;
    }
    const std::string problem =
        (read == FileRead::Result::Read ? options.damaged : "cannot be read") + " (" + why + ")";

    // What the last file that loaded whole offers instead.
    const std::string copy = path + std::string(kLastGoodSuffix);
    std::vector<uint8_t> copied;
    std::string copyWhy;
    const FileRead::Result copyRead = FileRead::Whole(copy, options.maxBytes, copied, copyWhy);
    const bool haveCopy = copyRead == FileRead::Result::Read && options.whole(copied, copyWhy);
    std::string outcome =
        haveCopy ? "loading " + NameOf(copy) + ", the last copy that loaded whole" : options.fresh;
    if (!haveCopy && copyRead != FileRead::Result::Missing)
        outcome += " (" + NameOf(copy) + " cannot be loaded either: " + copyWhy + ")";
    if (haveCopy) {
        out.source = Source::LastGood;
        out.bytes = std::move(copied);
    } else {
        out.source = Source::None;
    }

    const std::string bad = NameOf(path + std::string(kBadSuffix));
    if (!DataFolderLock::MayWrite()) {
        // Another game holds the folder: its files are left to it.
        Log::Error(options.subject + " " + problem +
                   "; left as it is for the game that holds the data folder, " + outcome);
        return out;
    }
    std::string asideWhy;
    if (MoveAside(path, read == FileRead::Result::Read ? &bytes : nullptr, options, asideWhy)) {
        Log::Error(options.subject + " " + problem + "; moved aside as " + bad + ", " + outcome);
    } else {
        Blocked().insert(path);
        Log::Error(options.subject + " " + problem + " and could not be moved aside as " + bad +
                   " (" + asideWhy + "); " + outcome +
                   ", and it is not written over: " + options.unsaved);
    }
    return out;
}

bool StoredFile::MayWrite(const std::string& path) {
    return !Blocked().count(path) && DataFolderLock::MayWrite();
}

void StoredFile::ResetProcessState() {
    Blocked().clear();
}
