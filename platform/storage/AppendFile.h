#pragma once
#include <string>
#include <string_view>

// Adds bytes to the end of a file (an event log), creating it when missing, without trusting what
// is at the path: a symlink there is refused rather than followed (it could point at the save or
// the settings, which would then get the line), and so is anything that is not a regular file; a
// named pipe or a device is refused without waiting on it. The folder must exist.
class AppendFile {
  public:
    // False with `error` saying why when nothing or not all of `bytes` could be added.
    static bool Append(const std::string& path, std::string_view bytes, std::string& error);
};
