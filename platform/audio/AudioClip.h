#pragma once
#include <memory>
#include <string>
#include <vector>

// A sound asset: a name and a length in seconds. Clips made in code may carry mono samples
// for the sound device; the game only needs name and length.
class AudioClip {
  public:
    AudioClip() = default;
    AudioClip(std::string n, float lengthSeconds) : name(std::move(n)), length(lengthSeconds) {}
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds) {
        return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
    }

    std::string name;
    float length = 0;  // seconds
    int frequency = 44100;
    std::vector<float> samples;  // optional mono PCM in [-1, 1]
};
