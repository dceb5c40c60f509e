#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads a whole stored file (the save, the settings, the remote configuration) without trusting
// what is at the path: only a regular file is read, a named pipe or a device is refused without
// waiting on it, and nothing past `maxBytes` is read, however large the file is or grows while
// it is read.
class FileRead {
  public:
    enum class Result {
        Read,     // `out` holds the whole file
        Missing,  // nothing at the path (or a parent folder is missing)
        Refused,  // not a regular file, larger than allowed, or unreadable; `error` says which
    };
    static Result Whole(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                        std::string& error);
    static Result Whole(const std::string& path, size_t maxBytes, std::string& out,
                        std::string& error);
};
