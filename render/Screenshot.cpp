/*
 * Copies a rectangle of the current framebuffer into memory, then reorders its rows and fills
 * alpha in place; SavePng hands that buffer to the PNG encoder, so both calls need a current GL
 * context.
 */
#include "render/Screenshot.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

std::vector<std::uint8_t> Screenshot::Read(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<size_t>(height));
    // Asks GL for rows without padding, and the setting stays in force after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; a picture's is the top one.
    std::vector<std::uint8_t> swap(row);
    // Each pass swaps a pair, so half the height is enough: with 5 rows, 0 trades with 4, 1 with
    // 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + row * static_cast<size_t>(y);
        std::uint8_t* b = pixels.data() + row * static_cast<size_t>(height - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool Screenshot::SavePng(const std::string& path, int width, int height) {
    const std::vector<std::uint8_t> pixels = Read(width, height);
    if (pixels.empty() ||
        !stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Screenshot: cannot write '" + path + "' (" + std::to_string(width) + "x" +
                   std::to_string(height) + ")");
        return false;
    }
    return true;
}
