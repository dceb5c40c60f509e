#pragma once
// A scene file's JSON, read by the line-keeping reader and held as the engine's Json values,
// each of which still knows the line it started on.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/storage/Json.h"

class SceneDocument {
  public:
    // False on a syntax error, with its line (0 when unknown) and what it is.
    bool Read(std::string_view text, std::string& error, size_t& line);
    const Json& root() const { return root_; }
    // The line a value of this document starts on (0 for one not from it).
    size_t LineOf(const Json& value) const;

  private:
    Json root_;
    std::unordered_map<const Json*, size_t> lines_;
};
