#pragma once
#include <cstdint>
#include <string>

// Typed reads of the remote configuration with a default for keys the service does not know.
class RemoteConfig {
  public:
    static bool hasKey(const std::string& key);
    static bool GetBool(const std::string& key, bool defaultBool);
    static int64_t GetLong(const std::string& key, int64_t defaultLong);
};
