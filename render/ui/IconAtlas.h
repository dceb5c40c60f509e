#pragma once
#include <string>
#include <unordered_map>
#include <vector>

// The pictures of the game's models, rendered by the art pipeline into one atlas
// (content/art/icons: icons.png, and icons.txt naming each mesh's cell). Read from a folder,
// checked (a picture that does not decode, a cell outside it, a size that is not the one the
// list gives are refused with a log line) and uploaded as one texture the UI draws from.
class IconAtlas {
  public:
    // A cell in texture coordinates, v down from the picture's top row.
    struct Cell {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    IconAtlas() = default;
    ~IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;

    // Decodes folder/icons.png and reads folder/icons.txt; false, with a log line, when either
    // is missing or bad (the atlas then holds no icons). Needs no graphics context.
    bool Load(const std::string& folder);
    // The same from the file contents themselves.
    bool Read(const std::string& png, const std::string& list, const std::string& where);
    // Sends the decoded picture to a texture (needs a current context) and frees the pixels.
    void Upload();

    const Cell* Find(const std::string& name) const;
    size_t cellCount() const { return cells_.size(); }
    int width() const { return width_; }
    int height() const { return height_; }
    unsigned texture() const { return texture_; }

  private:
    std::unordered_map<std::string, Cell> cells_;
    std::vector<unsigned char> pixels_;  // premultiplied RGBA, top row first
    int width_ = 0, height_ = 0;
    unsigned texture_ = 0;
};
