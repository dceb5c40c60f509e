#pragma once
#include <string>

// Where the local services keep their files: beside the save folder (the "User" folder of the
// application data on desktop builds, the persistent data folder on phones and in the browser).
class ServiceFiles {
  public:
    static std::string Folder();
    static std::string Path(const std::string& fileName);
    // Creates the folder when missing; false (and an error line) when it cannot.
    static bool EnsureFolder();
};
