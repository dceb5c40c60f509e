/*
 * Turns a PNG and its text list of named cells into one texture plus a table of texture
 * coordinates. Load gathers the two files and hands their contents to Read, which decodes and
 * checks them in memory; Upload then moves the pixels to OpenGL, and Find answers lookups by name.
 * Only Upload and the destructor touch OpenGL, so they need a current context, while reading can
 * happen before one exists.
 */
#include "render/ui/IconAtlas.h"

#include <GLES3/gl3.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace {

// Fails only when the file cannot be opened; an empty file succeeds with an empty string and is
// left for Read to refuse.
bool Slurp(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

IconAtlas::~IconAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool IconAtlas::Load(const std::string& folder) {
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::string png, list;
    if (!Slurp(dir + "icons.png", png) || !Slurp(dir + "icons.txt", list)) {
        Log::Warning("Icons: no icons.png and icons.txt in '" + folder +
                     "': pieces are drawn as shapes");
        return false;
    }
    return Read(png, list, dir + "icons.png");
}

// The results are built in the members as it goes, so each failure after decoding clears pixels
// and cells again; Upload then finds nothing to send.
bool IconAtlas::Read(const std::string& png, const std::string& list, const std::string& where) {
    cells_.clear();
    pixels_.clear();
    width_ = height_ = 0;
    int w = 0, h = 0, channels = 0;
    if (png.size() > size_t(INT32_MAX)) {
        Log::Error("Icons: '" + where + "' is too large to be a picture");
        return false;
    }
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                                int(png.size()), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Icons: '" + where + "' is not a picture that can be read (" +
                   stbi_failure_reason() + "): pieces are drawn as shapes");
        return false;
    }
    // Premultiplied, so the texture's filtering never blends in the colour of clear pixels.
    const size_t bytes = size_t(w) * size_t(h) * 4;
    // The decoder was asked for 4 channels, so there are four bytes per pixel whatever the PNG
    // held. The copy lets its buffer be freed at once.
    pixels_.assign(data, data + bytes);
    stbi_image_free(data);
    for (size_t i = 0; i < bytes; i += 4) {
        const unsigned a = pixels_[i + 3];
        // Adding 127 rounds to nearest: colour 201 at alpha 128 gives 25855 / 255 = 101, where
        // plain division would give 100. Alpha itself stays as it was.
        for (size_t k = 0; k < 3; ++k) pixels_[i + k] = uint8_t((pixels_[i + k] * a + 127) / 255);
    }

    std::istringstream lines(list);
    std::string line;
    int lineNo = 0;
    bool sized = false;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        // These words and "atlas" are taken by the list's format, so no cell can go by them.
        if (name == "source_sha256" || name == "model") continue;
        if (name == "atlas") {
            int aw = 0, ah = 0;
            if (!(fields >> aw >> ah) || aw != w || ah != h) {
                Log::Error("Icons: '" + where + "' is " + std::to_string(w) + "x" +
                           std::to_string(h) + ", not the size icons.txt gives: pieces are " +
                           "drawn as shapes");
                pixels_.clear();
                cells_.clear();
                return false;
            }
            sized = true;
            continue;
        }
        int x = 0, y = 0, cw = 0, ch = 0;
        // Comparing x with w - cw avoids the sum x + cw, which huge numbers in the list could
        // overflow. In a 256 wide atlas a 64 wide cell may start at 192 at most.
        if (!(fields >> x >> y >> cw >> ch) || cw <= 0 || ch <= 0 || x < 0 || y < 0 || x > w - cw ||
            y > h - ch) {
            Log::Warning("Icons: icons.txt line " + std::to_string(lineNo) +
                         " is not a cell inside the atlas: '" + line + "' left out");
            continue;
        }
        // A name listed twice keeps its last cell. With the numbers above, u runs from 0.75 to 1.
        cells_[name] = {float(x) / float(w), float(y) / float(h), float(x + cw) / float(w),
                        float(y + ch) / float(h)};
    }
    if (!sized) {
        Log::Error("Icons: icons.txt gives no atlas size: pieces are drawn as shapes");
        pixels_.clear();
        cells_.clear();
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

void IconAtlas::Upload() {
    // An existing texture is kept, and an atlas that failed to read has no pixels and gets none.
    if (pixels_.empty() || texture_) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // A few levels only: further down, neighbouring cells would run into each other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    pixels_.clear();
    pixels_.shrink_to_fit();
}

// Null for an unknown name. The pointer leads into the table, so it holds only until the next Read
// clears it.
const IconAtlas::Cell* IconAtlas::Find(const std::string& name) const {
    auto it = cells_.find(name);
    return it == cells_.end() ? nullptr : &it->second;
}
