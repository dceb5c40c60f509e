#pragma once
// A throw-away data folder for one test: STRUT_DATA_DIR points at it while the test runs, so
// nothing touches the real home, and it is removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class TempDataFolder {
  public:
    void Create(const char* prefix = "strut-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
        ::setenv("STRUT_DATA_DIR", path_.c_str(), 1);
    }
    void Remove() {
        ::unsetenv("STRUT_DATA_DIR");
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};
