#pragma once
#include <deque>
#include <limits>
#include <string>
#include <string_view>

// Every sound started in this process, for tests, the simulator and the sound device: which
// clip, from which object, when, and at what effective volume (the source's volume × the global
// volume, 0 when muted). A sound cut short gets its end time moved to the moment it was stopped,
// so "heard for" is end − start. Bounded like the log; ProcessState::Reset clears it.
class AudioPlayLog {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    struct Entry {
        unsigned long id = 0;
        std::string clip;
        std::string source;  // name of the playing object
        float time = 0;      // scaled game time at the start
        float realTime = 0;  // real time at the start
        long frame = 0;
        float volume = 1;  // effective, as heard at the start
        // A sound follows the global volume while it plays, as a device's would: the source's
        // own volume (0 when muted) and whether it ignores the global one, for VolumeAt.
        float ownVolume = 1;
        bool ignoresListener = false;
        float VolumeAt(float globalVolume) const {
            return ignoresListener ? ownVolume : ownVolume * globalVolume;
        }
        float pitch = 1;
        bool oneShot = false;
        bool loop = false;
        float endRealTime = std::numeric_limits<float>::infinity();  // infinite while a loop runs
        float heardFor() const { return endRealTime - realTime; }
    };

    static unsigned long Add(Entry e);                    // returns the entry's id
    static void EndAt(unsigned long id, float realTime);  // stops early; never extends
    static const std::deque<Entry>& Entries();
    static const Entry* Find(unsigned long id);
    static int Count(std::string_view clip);
    static const Entry* Last();
    static void Clear();

    static constexpr size_t kMaxKept = 10000;
};
