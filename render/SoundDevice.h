#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/OggSound.h"

// The game's sounds out of the speakers (OpenAL Soft on the desktop). Each frame it starts a
// voice for every sound the engine layer's play log shows as started since the last frame, and
// stops voices whose sound was cut short or stopped looping. A clip sounds as the Ogg Vorbis file
// of its name in the sound folder (content/art/sound, copied beside the program): a short one is
// decoded whole the first time it plays, a long one (the music) streams, a few buffers ahead, so
// no frame waits on decoding half a minute of it. A clip without a file sounds as a short tone
// made here from its name (a tone, a chord, a noise burst); a name it does not know gets a blip.
//
// The device opens at the first sound that would be heard (or at Open): the game keeps its
// volume at 0, and a sound device that only ever plays silence is memory and a mixing thread
// for nothing.
//
// The heard volume is the game's own (the listener's volume times the source's), unless
// `ignoreListenerVolume` is set, which lets a player hear the clips even where the game keeps
// the listener at 0. Without a device (none present, or ALSOFT_DRIVERS=null) it still runs,
// silently or into the null device; a device that does not open is one log line.
class SoundDevice {
  public:
    // Sounds already in the play log are not played late. Without a folder every clip is made
    // from its name.
    explicit SoundDevice(std::string soundFolder = {});
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // False when no device opened (logged); Update then opens none and stays silent.
    bool Open();
    bool isOpen() const { return context_ != nullptr; }
    void Update(bool ignoreListenerVolume);

    // The gain a sound of the play log plays at now, or -1 when no voice plays it.
    float GainOf(unsigned long playId) const;
    int voicesPlaying() const { return static_cast<int>(voices_.size()); }

    // The samples a clip of this name sounds as, at the given rate: mono, in [-1, 1].
    static std::vector<float> Synthesise(const std::string& clipName, int rate);
    static constexpr int kRate = 22050;
    static constexpr int kMaxVoices = 16;
    // Files longer than this stream; shorter ones are decoded whole.
    static constexpr double kStreamSeconds = 8;
    static constexpr int kStreamBuffers = 4;
    static constexpr int kStreamFrames = 8192;  // per buffer: a quarter second at 32 kHz

  private:
    struct Stream {
        std::unique_ptr<OggSound> ogg;
        unsigned buffers[kStreamBuffers] = {};
        bool loop = false;
    };
    struct Voice {
        unsigned long playId;
        unsigned source;
        std::unique_ptr<Stream> stream;  // null for a sound held whole in one buffer
    };
    // The buffer a clip plays from, or 0 when the clip's file streams.
    unsigned BufferFor(const std::string& clipName);
    std::unique_ptr<Stream> StreamFor(const std::string& clipName, bool loop);
    // Decodes into the stream's free buffers; false once a sound that does not loop is used up.
    void Refill(Voice& v);
    void StopVoice(size_t index);

    std::string folder_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    bool tried_ = false;  // a device that failed once is not asked again every frame
    unsigned long lastSeen_ = 0;
    std::vector<unsigned> idle_;  // sources free to take the next sound
    std::vector<Voice> voices_;
    std::map<std::string, unsigned> buffers_;
    std::map<std::string, std::vector<unsigned char>> streamed_;  // the long files' bytes
    std::vector<std::int16_t> scratch_;
};
