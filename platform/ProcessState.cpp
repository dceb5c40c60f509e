#include "platform/ProcessState.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/core/Application.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Input.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"
#include "platform/graphics/RenderPipeline.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Settings.h"
#include "platform/storage/StoredFile.h"
#include "platform/ui/EventSystem.h"

// Every process-wide value of the engine layer, in one list: a new one is added here. Left out
// on purpose: AtomicFile's written hook, which belongs to the device the game runs on (the
// browser's storage), not to a launch; and the log's echo and echo level, which belong to the
// console the process prints on (the program sets them once from its command line).
void ProcessState::Reset() {
    Application::ResetProcessState();  // also the clocks of Time
    Input::ResetProcessState();        // also Screen
    DeviceClock::ResetProcessState();
    Random::ResetProcessState();
    MainThread::ResetProcessState();
    SingletonState::ResetProcessState();
    Settings::ResetProcessState();
    StoredFile::ResetProcessState();
    DataFolderLock::ResetProcessState();  // the data folder is free for the next launch
    AudioListener::ResetProcessState();
    AudioPlayLog::ResetProcessState();
    RenderPipeline::ResetProcessState();
    RenderSettings::ResetProcessState();
    EventSystem::ResetProcessState();
}
