#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One Ogg Vorbis file of the game's sounds, held as its compressed bytes and decoded on demand
// (stb_vorbis): whole, for a short effect, or a piece at a time, for music that streams.
class OggSound {
  public:
    // Null, with one log line, when the file is missing or is not Ogg Vorbis.
    static std::unique_ptr<OggSound> Load(const std::string& path);
    static std::unique_ptr<OggSound> FromBytes(std::vector<unsigned char> bytes,
                                               const std::string& what);
    ~OggSound();
    OggSound(const OggSound&) = delete;
    OggSound& operator=(const OggSound&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    long frames() const { return frames_; }
    double seconds() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0; }
    // The file's LOOP=1 comment: the music that is made to come round seamlessly.
    bool loops() const { return loops_; }
    // A comment's value ("SOURCE_SHA256"), empty when the file has none.
    std::string Comment(const std::string& key) const;

    // The whole sound, interleaved 16-bit samples, from the start.
    std::vector<std::int16_t> DecodeAll();
    // Up to `frames` frames from where the last read stopped; at the end, when `wrap`, it goes
    // on from the start. Returns the frames written (fewer only at the end without wrap).
    size_t Read(std::int16_t* out, size_t frames, bool wrap);
    void Rewind();

  private:
    OggSound() = default;
    std::vector<unsigned char> bytes_;
    void* vorbis_ = nullptr;
    int rate_ = 0, channels_ = 0;
    long frames_ = 0;
    bool loops_ = false;
    std::vector<std::string> comments_;
};
