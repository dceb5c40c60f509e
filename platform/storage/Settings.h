#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The stored settings: a small key-value store of integers (and a few strings for configuration
// keys) that survives restarts. Kept in "settings.txt" under the persistent data folder, loaded on
// first use; every change is written through at once with an atomic replace (settings change
// rarely), so a crash never leaves a half-written file. A missing file is an empty store. A file
// that loads whole is copied to "settings.txt.last-good"; a damaged one, one larger than
// kMaxFileBytes, or anything at the path that is not a regular file is moved aside as
// "settings.txt.bad" and the store is taken from that copy (an empty store without one), with an
// error line naming the file and what is wrong with it, and written back at once (StoredFile).
// Nothing is written while another game holds the data folder (DataFolderLock), nor over a
// damaged file that could not be moved aside: the store then lives in memory only.
//
// File format (UTF-8 text, one entry a line, keys and values percent-encoded):
//   strut-settings 1
//   i <key> <decimal int>
//   s <key> <text>
//   end <number of entries>
class Settings {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static constexpr const char* kFileName = "settings.txt";
    static constexpr const char* kBadSuffix = ".bad";
    // A store is a few hundred bytes; a file larger than this is refused unread, and a store that
    // would be larger is kept in memory but not written.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store now; false when the file could not be written (with an error line), or may
    // not be (said once, when the store was loaded).
    static bool Save();

    // Forgets the in-memory store and reads the file again, as a restart would.
    static void Reload();

    // Where the store lives (the folder is read when the store is first used).
    static std::string filePath();
    static std::vector<std::string> Keys();
    static bool IsInt(const std::string& key);
};
