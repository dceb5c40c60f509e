#include "game/flow/SoundSwitch.h"

#include "platform/audio/AudioListener.h"
#include "platform/storage/Settings.h"

bool SoundSwitch::IsOn() {
    return forThisRun_ || Settings::GetInt(kSetting, 0) == 1;
}

void SoundSwitch::Set(bool on) {
    Settings::SetInt(kSetting, on ? 1 : 0);
    // Turned off, the scene goes back to the silence it started in, even under --sound.
    if (!on) forThisRun_ = false;
    AudioListener::SetVolume(on ? 1.f : 0.f);
}

void SoundSwitch::TurnOnForThisRun() {
    forThisRun_ = true;
    Apply();
}

void SoundSwitch::Apply() {
    if (IsOn()) AudioListener::SetVolume(1);
}

void SoundSwitch::ResetProcessState() {
    forThisRun_ = false;
}
