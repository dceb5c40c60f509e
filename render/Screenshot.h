#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The current framebuffer as a picture: read back, rows turned top-down, alpha forced opaque
// (a window's alpha channel is whatever the blending left there), written as a PNG.
class Screenshot {
  public:
    // width x height RGBA pixels from the bottom-left of the current framebuffer, top row first.
    static std::vector<std::uint8_t> Read(int width, int height);
    // False (and a log line naming the file) when the file cannot be written.
    static bool SavePng(const std::string& path, int width, int height);
};
