/*
 * Keeps a set of OpenAL sources in step with AudioPlayLog. Update is the driver: it refreshes or
 * ends the running voices, then takes the log entries after lastSeen_ and gives each audible one a
 * source from idle_. The sound comes from BufferFor, which caches one buffer per clip name, or,
 * when that returns 0, from StreamFor, whose decoder Refill must feed on later Update calls. A
 * source is either in idle_ or held by a voice, and StopVoice moves it back. AL calls need the
 * context made in Open, so Update returns early while context_ is null.
 */
#include "render/SoundDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// One sound of the table: notes one after another (or together), and how much noise.
struct Note {
    double hz;
    double start, length;  // seconds
};
struct Recipe {
    // Points at a string literal of the table, so nothing has to free it.
    const char* clip;
    std::vector<Note> notes;
    double noise = 0;  // share of white noise mixed into every note
    // Seconds of the whole clip. Notes are cut at this end, and a clip longer than its last note
    // finishes in silence.
    double length = 0.3;
};

const std::vector<Recipe>& Table() {
    static const std::vector<Recipe> table = {
        {"good", {{880, 0, 0.08}, {1318.5, 0.07, 0.16}}, 0, 0.25},
        {"wrong", {{220, 0, 0.12}, {164.8, 0.11, 0.2}}, 0.15, 0.32},
        {"hitByRivalHazard", {{110, 0, 0.3}}, 0.6, 0.32},
        {"winEvent",
         {{523.3, 0, 0.15}, {659.3, 0.12, 0.15}, {784, 0.24, 0.15}, {1046.5, 0.36, 0.4}},
         0,
         0.8},
        {"twerking",
         {{196, 0, 0.1}, {196, 0.2, 0.1}, {246.9, 0.4, 0.1}, {196, 0.6, 0.1}},
         0.1,
         0.8},
        {"singing", {{587.3, 0, 0.3}, {659.3, 0.3, 0.3}, {740, 0.6, 0.4}}, 0, 1.0},
        {"posing", {{2000, 0, 0.05}}, 0.8, 0.12},  // a camera shutter
        {"dancing", {{987.8, 0, 0.06}}, 0, 0.08},
        {"backgroundRunner",
         {{110, 0, 0.12}, {220, 0.5, 0.08}, {110, 1.0, 0.12}, {261.6, 1.5, 0.08}},
         0.05,
         2.0},
    };
    return table;
}

const Recipe kBlip{"", {{660, 0, 0.07}}, 0, 0.08};

// A plain noise source that repeats: the same clip sounds the same every time.
float Noise(std::uint32_t& state) {
    // A linear congruential step that wraps modulo 2^32. The low 8 bits are dropped, and the 24
    // left fit a float exactly, so the result lies in [-1, 1).
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
}

// alGetError also clears the error it returns, so a warning here may stem from an earlier AL call
// that was not checked, not just the step named in `what`.
void CheckAl(const char* what) {
    if (ALenum e = alGetError(); e != AL_NO_ERROR)
        Log::Warning(std::string("Sound: ") + what + " failed (OpenAL error " + std::to_string(e) +
                     ")");
}
}  // namespace

// Sums the recipe's notes into one mono buffer. At 22050 Hz "good" gets 5513 samples (0.25 s,
// rounded down, plus one), and its second note starts at sample 1543 and runs for 3528,
// overlapping the end of the first.
std::vector<float> SoundDevice::Synthesise(const std::string& clipName, int rate) {
    const Recipe* recipe = &kBlip;
    for (const Recipe& r : Table())
        if (clipName == r.clip) recipe = &r;
    // A floor on the rate keeps the divisions by it valid for zero or negative input.
    rate = std::max(1000, rate);
    std::vector<float> out(static_cast<size_t>(recipe->length * rate) + 1, 0.f);
    // The seed is fixed, but the state runs on from note to note, so changing one note's length
    // alters the noise in the notes after it.
    std::uint32_t seed = 12345;
    for (const Note& n : recipe->notes) {
        const size_t from = static_cast<size_t>(n.start * rate);
        const size_t count = static_cast<size_t>(n.length * rate);
        for (size_t i = 0; i < count && from + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // A quick rise and an even fall, so no note clicks at either end.
            const double attack = std::min(1.0, t / 0.005);
            // The attack reaches 1 after 5 ms, about 110 samples at 22050 Hz, while the fall runs
            // over the whole note.
            const double envelope = attack * (1.0 - static_cast<double>(i) / count);
            const double tone =
                std::sin(2 * kPi * n.hz * t) * (1 - recipe->noise) + Noise(seed) * recipe->noise;
            // Each note peaks at half scale at most, so two may overlap fully without clipping;
            // the clamp below catches more than two.
            out[from + i] += static_cast<float>(0.5 * envelope * tone);
        }
    }
    for (float& s : out) s = std::clamp(s, -1.f, 1.f);
    return out;
}

// Starting from the newest id makes the first Update skip what was already logged.
SoundDevice::SoundDevice(std::string soundFolder) : folder_(std::move(soundFolder)) {
    if (const AudioPlayLog::Entry* last = AudioPlayLog::Last()) lastSeen_ = last->id;
}

bool SoundDevice::Open() {
    if (context_) return true;
    // Set before the attempt, so Update does not retry after a failure. A direct call to Open
    // still tries again.
    tried_ = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("Sound: no audio device opens; the game goes on silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("Sound: the audio device gives no context; the game goes on silent");
        return false;
    }
    // Stored only once both steps have worked: a non-null context_ is what the other methods take
    // as an open device.
    device_ = device;
    context_ = context;
    ALuint sources[kMaxVoices];
    alGenSources(kMaxVoices, sources);
    CheckAl("making the voices");
    idle_.assign(sources, sources + kMaxVoices);
    return true;
}

// Order matters: stopping the voices returns their sources to idle_, so the next loop deletes all
// of them. Buffers go after the sources, since OpenAL refuses to delete a buffer still attached to
// one, and the context is released before it is destroyed.
SoundDevice::~SoundDevice() {
    if (!context_) return;
    while (!voices_.empty()) StopVoice(voices_.size() - 1);
    for (unsigned s : idle_) {
        ALuint source = s;
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [name, buffer] : buffers_) {
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned SoundDevice::BufferFor(const std::string& clipName) {
    if (auto it = buffers_.find(clipName); it != buffers_.end()) return it->second;
    if (streamed_.count(clipName)) return 0;
    ALuint buffer = 0;
    std::unique_ptr<OggSound> ogg;
    // Clip names are the game's own; one that could reach outside the folder is not looked up.
    const bool plainName = !clipName.empty() && clipName.find_first_of("/\\.") == std::string::npos;
    if (!folder_.empty() && plainName) ogg = OggSound::Load(folder_ + "/" + clipName + ".ogg");
    // A long file is kept as its encoded bytes, so later plays need no disk read and each can have
    // its own decoder. The 0 returned sends Update to StreamFor.
    if (ogg && ogg->seconds() > kStreamSeconds) {
        std::ifstream in(folder_ + "/" + clipName + ".ogg", std::ios::binary);
        streamed_[clipName].assign(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
        return 0;
    }
    alGenBuffers(1, &buffer);
    if (ogg) {
        const std::vector<std::int16_t> pcm = ogg->DecodeAll();
        alBufferData(buffer, ogg->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     ogg->rate());
    } else {
        const std::vector<float> samples = Synthesise(clipName, kRate);
        std::vector<std::int16_t> pcm(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            pcm[i] = static_cast<std::int16_t>(std::lround(samples[i] * 32767.f));
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), kRate);
    }
    CheckAl("loading a clip");
    buffers_[clipName] = buffer;
    return buffer;
}

// Every play gets its own decoder and buffers, so two plays of one clip keep separate positions.
// Returns null when the clip has no stored bytes or they do not decode.
std::unique_ptr<SoundDevice::Stream> SoundDevice::StreamFor(const std::string& clipName,
                                                            bool loop) {
    auto it = streamed_.find(clipName);
    if (it == streamed_.end()) return nullptr;
    auto stream = std::make_unique<Stream>();
    stream->ogg = OggSound::FromBytes(it->second, clipName);
    if (!stream->ogg) return nullptr;
    stream->loop = loop;
    ALuint buffers[kStreamBuffers];
    alGenBuffers(kStreamBuffers, buffers);
    CheckAl("making a stream's buffers");
    std::copy(buffers, buffers + kStreamBuffers, stream->buffers);
    return stream;
}

// Takes back the buffers already played, decodes into them and queues them again. Four buffers of
// 8192 frames hold about one second at 32 kHz, which is how long a gap between Update calls may
// last before the stream runs dry.
void SoundDevice::Refill(Voice& v) {
    Stream& st = *v.stream;
    const ALuint source = v.source;
    ALint processed = 0, queued = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    std::vector<ALuint> free;
    for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source, 1, &b);
        free.push_back(b);
    }
    // An empty queue with nothing to take back means a new stream, so all its buffers are filled.
    if (queued == 0 && free.empty()) free.assign(st.buffers, st.buffers + kStreamBuffers);
    const int channels = st.ogg->channels();
    scratch_.resize(static_cast<size_t>(kStreamFrames) * static_cast<size_t>(channels));
    for (ALuint b : free) {
        const size_t got = st.ogg->Read(scratch_.data(), kStreamFrames, st.loop);
        // Nothing more to decode: the queue plays out, the source stops, and Update then ends the
        // voice.
        if (got == 0) break;
        alBufferData(
            b, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
            static_cast<ALsizei>(got * static_cast<size_t>(channels) * sizeof(std::int16_t)),
            st.ogg->rate());
        alSourceQueueBuffers(source, 1, &b);
    }
    // A stream that ran dry for a frame (a stall) starts again where it is.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    ALint left = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &left);
    if (state != AL_PLAYING && left > 0) alSourcePlay(source);
    CheckAl("streaming a sound");
}

// The source is stopped and its buffer detached before the stream's buffers are deleted, as OpenAL
// rejects both changes on buffers in use. Erasing shifts later voices down but keeps them in
// starting order.
void SoundDevice::StopVoice(size_t index) {
    const ALuint source = voices_[index].source;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    if (Stream* st = voices_[index].stream.get()) alDeleteBuffers(kStreamBuffers, st->buffers);
    idle_.push_back(source);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

namespace {
// At the global volume as it is now: a sound follows the volume while it plays, so the sound
// switch raises the music that started in a silent scene.
float HeardGain(const AudioPlayLog::Entry& e, bool ignoreListenerVolume) {
    return std::clamp(ignoreListenerVolume ? e.ownVolume : e.VolumeAt(AudioListener::volume()), 0.f,
                      1.f);
}
}  // namespace

void SoundDevice::Update(bool ignoreListenerVolume) {
    const auto& entries = AudioPlayLog::Entries();
    // Ids are consecutive: the new sounds are the tail after the last one seen.
    const unsigned long first = entries.empty() ? 0 : entries.front().id;
    // With lastSeen_ 7 and a log starting at id 5, the first new entry is index 3 (id 8). If the
    // log now starts at 10, everything in it is new and the index is 0.
    const size_t from = entries.empty()         ? 0
                        : lastSeen_ + 1 > first ? static_cast<size_t>(lastSeen_ + 1 - first)
                                                : 0;
    const float now = Time::unscaledTime();
    if (!context_) {
        bool heard = false;
        for (size_t i = from; i < entries.size() && !heard; ++i)
            heard = entries[i].endRealTime > now && entries[i].heardFor() > 0 &&
                    HeardGain(entries[i], ignoreListenerVolume) > 0;
        // Open comes last in the test, so it runs only for an audible sound and only if no attempt
        // was made before.
        if (!heard || tried_ || !Open()) {
            // Sounds that have ended are passed by; one still playing (a loop) may yet be heard
            // when the volume rises. A device that did not open passes everything by.
            size_t i = from;
            while (i < entries.size() && (tried_ || entries[i].endRealTime <= now))
                lastSeen_ = entries[i++].id;
            return;
        }
    }
    alListenerf(AL_GAIN, AudioListener::pause() ? 0.f : 1.f);

    // Voices whose sound the game stopped, whose sound ran its length, or that fell silent.
    for (size_t i = voices_.size(); i-- > 0;) {
        const AudioPlayLog::Entry* e = AudioPlayLog::Find(voices_[i].playId);
        // Refilled before the state is read, so a stream that stalled is restarted here instead of
        // being taken for finished.
        if (voices_[i].stream && e && e->endRealTime > now) Refill(voices_[i]);
        ALint state = AL_STOPPED;
        alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
        if (!e || e->endRealTime <= now || state == AL_STOPPED)
            StopVoice(i);
        else
            alSourcef(voices_[i].source, AL_GAIN, HeardGain(*e, ignoreListenerVolume));
    }

    for (size_t i = from; i < entries.size(); ++i) {
        const AudioPlayLog::Entry& e = entries[i];
        lastSeen_ = e.id;
        // Stopped in the frame it started, or over before the device could play it.
        if (e.heardFor() <= 0 || e.endRealTime <= now || e.pitch == 0) continue;
        const float gain = HeardGain(e, ignoreListenerVolume);
        // Index 0 started first. Its source lands in idle_, so the back() below has one to take.
        if (idle_.empty()) StopVoice(0);  // the oldest voice makes room
        const ALuint source = idle_.back();
        idle_.pop_back();
        const unsigned buffer = BufferFor(e.clip);
        std::unique_ptr<Stream> stream = buffer ? nullptr : StreamFor(e.clip, e.loop);
        if (!buffer && !stream) {
            idle_.push_back(source);
            continue;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_GAIN, gain);
        // A negative pitch plays forwards at its magnitude, and the range is held to an octave
        // either way: -3 becomes 2.
        alSourcef(source, AL_PITCH, std::clamp(std::abs(e.pitch), 0.5f, 2.f));
        // A stream loops by going on from its start as it decodes.
        alSourcei(source, AL_LOOPING, e.loop && !stream ? AL_TRUE : AL_FALSE);
        voices_.push_back({e.id, source, std::move(stream)});
        // Tested through the voice, because the local pointer was moved from and is now null.
        if (voices_.back().stream)
            Refill(voices_.back());
        else
            alSourcePlay(source);
        CheckAl("starting a sound");
    }
}

// Reads the gain back from OpenAL. Without a device there are no voices, so it returns -1 without
// an AL call.
float SoundDevice::GainOf(unsigned long playId) const {
    for (const Voice& v : voices_)
        if (v.playId == playId) {
            ALfloat gain = 0;
            alGetSourcef(v.source, AL_GAIN, &gain);
            return gain;
        }
    return -1;
}
