#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Loading a file that holds the player's state (the save, the stored settings) so that no damage
// to it loses more than the changes since the last launch, through any number of damages:
//
// - A file that loads whole is copied to "<file>.last-good" (an atomic replace, skipped when the
//   copy already holds the same bytes): the last file that loaded whole is always on disk.
// - A file that cannot be loaded is kept for whoever looks into it as "<file>.bad" (replacing an
//   earlier one) before anything is written in its place, and the game goes on with the
//   ".last-good" copy when that loads whole; without one it starts afresh. One error line says
//   what was wrong, where the damaged file went and which copy was used.
// - A damaged file that cannot be kept aside (a folder in the way of ".bad", say) is never
//   written over: MayWrite says no for it for the rest of the launch, and the line says so.
// - While another game holds the data folder (DataFolderLock) nothing is moved or copied.
//
// Damaged bytes that were read are copied aside and the file stays where it is until the game
// writes a whole one over it, so a launch killed during the recovery finds it damaged again and
// recovers again; a file that could not be read at all (not a regular file, too large) is moved
// aside by renaming it.
class StoredFile {
  public:
    static constexpr std::string_view kBadSuffix = ".bad";
    static constexpr std::string_view kLastGoodSuffix = ".last-good";

    // True when `bytes` are a whole, loadable file; otherwise false with `why`.
    using Check = std::function<bool(std::span<const uint8_t> bytes, std::string& why)>;

    struct Options {
        size_t maxBytes = 0;     // a larger file is refused unread (FileRead)
        bool ownerOnly = false;  // the copies readable by the owner only (AtomicWriteOptions)
        Check whole;
        // How the error line puts it: "<subject> <damaged> (why); moved aside as X.bad, <fresh>".
        std::string subject;  // "Save file /.../savedata.dat"
        std::string damaged;  // what a file that reads but fails the check is: "is damaged"
        std::string fresh;    // without a whole copy: "starting a new game"
        std::string unsaved;  // when it may not be written over: "progress is not saved"
    };

    enum class Source {
        Missing,   // nothing at the path: a first launch
        File,      // the file loaded whole
        LastGood,  // the file did not; its ".last-good" copy did
        None,      // neither did: start afresh
    };
    struct Loaded {
        Source source = Source::Missing;
        std::vector<uint8_t> bytes;  // what loaded whole (File or LastGood)
    };

    static Loaded Load(const std::string& path, const Options& options);

    // Whether the game may write `path` now: its data folder is this game's (DataFolderLock) and
    // it is not a damaged file that this launch could not move aside.
    static bool MayWrite(const std::string& path);

    // Forgets which files may not be written, as a fresh launch would.
    static void ResetProcessState();
};
