/*
 * Turns an Ogg Vorbis file into 16-bit samples through stb_vorbis. Loading from a path reads the
 * bytes and hands them to the in-memory route, which opens the decoder and refuses what it cannot
 * play. The decoder holds one position in the sound, so streaming reads, rewinds and a whole
 * decode move the same cursor.
 */
#include "render/OggSound.h"

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

// The decoder itself, compiled here once.
#include <stb/stb_vorbis.h>
// It leaves one-letter macros behind.
#undef L
#undef C
#undef R

namespace {
stb_vorbis* Vorbis(void* v) {
    return static_cast<stb_vorbis*>(v);
}
}  // namespace

std::unique_ptr<OggSound> OggSound::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Sound: no file " + path);
        return nullptr;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path);
}

std::unique_ptr<OggSound> OggSound::FromBytes(std::vector<unsigned char> bytes,
                                              const std::string& what) {
    std::unique_ptr<OggSound> s(new OggSound());
    // The bytes move in before the decoder opens: it reads from this memory for as long as it
    // lives and makes no copy.
    s->bytes_ = std::move(bytes);
    int error = 0;
    stb_vorbis* v = s->bytes_.empty() ? nullptr
                                      : stb_vorbis_open_memory(s->bytes_.data(),
                                                               static_cast<int>(s->bytes_.size()),
                                                               &error, nullptr);
    if (!v) {
        Log::Warning("Sound: " + what + " is not an Ogg Vorbis file (stb_vorbis error " +
                     std::to_string(error) + "); it is not played");
        return nullptr;
    }
    // Stored before the checks below, so an early return lets the destructor close the decoder.
    s->vorbis_ = v;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    s->rate_ = static_cast<int>(info.sample_rate);
    s->channels_ = info.channels;
    s->frames_ = static_cast<long>(stb_vorbis_stream_length_in_samples(v));
    if (s->channels_ < 1 || s->channels_ > 2 || s->rate_ <= 0 || s->frames_ <= 0) {
        Log::Warning("Sound: " + what + " has " + std::to_string(s->channels_) + " channel(s) at " +
                     std::to_string(s->rate_) + " Hz; only mono or stereo sound is played");
        return nullptr;
    }
    const stb_vorbis_comment c = stb_vorbis_get_comment(v);
    for (int i = 0; i < c.comment_list_length; ++i) s->comments_.emplace_back(c.comment_list[i]);
    s->loops_ = s->Comment("LOOP") == "1";
    return s;
}

OggSound::~OggSound() {
    if (vorbis_) stb_vorbis_close(Vorbis(vorbis_));
}

// The key must match exactly, case included, and the first match wins: "LOOP" looks for "LOOP=",
// so "LOOPS=1" is passed over.
std::string OggSound::Comment(const std::string& key) const {
    const std::string prefix = key + "=";
    for (const std::string& c : comments_)
        if (c.compare(0, prefix.size(), prefix) == 0) return c.substr(prefix.size());
    return {};
}

void OggSound::Rewind() {
    stb_vorbis_seek_start(Vorbis(vorbis_));
}

size_t OggSound::Read(std::int16_t* out, size_t frames, bool wrap) {
    size_t done = 0;
    bool rewound = false;
    while (done < frames) {
        // stb_vorbis takes the room left in shorts, not frames, but returns frames: 100 stereo
        // frames still wanted are asked for as 200. It may return fewer, hence the loop.
        const int got = stb_vorbis_get_samples_short_interleaved(
            Vorbis(vorbis_), channels_, out + done * static_cast<size_t>(channels_),
            static_cast<int>((frames - done) * static_cast<size_t>(channels_)));
        if (got > 0) {
            done += static_cast<size_t>(got);
            rewound = false;
            continue;
        }
        // At the end: a second end straight after a rewind is a file that decodes to nothing.
        if (!wrap || rewound) break;
        Rewind();
        rewound = true;
    }
    return done;
}

std::vector<std::int16_t> OggSound::DecodeAll() {
    Rewind();
    std::vector<std::int16_t> pcm(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
    // Shrinks to the frames really decoded, which may be fewer than the stream's stated length.
    pcm.resize(Read(pcm.data(), static_cast<size_t>(frames_), false) *
               static_cast<size_t>(channels_));
    Rewind();
    return pcm;
}
