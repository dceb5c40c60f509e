/*
 * Awake publishes the waking component as the process-wide instance, which the registered reset
 * callback clears, leaving Instance() empty until another Awake.
 */
#include "ads/AdManager.h"

#include "platform/Engine.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"

namespace {
Ref<AdManager> g_instance;
const bool registered = ProcessState::Register("AdManager", [] { g_instance.reset(); });
}  // namespace

AdManager* AdManager::Instance() { return g_instance.get(); }

void AdManager::Awake() {
    if (initialized) return;
    g_instance = this;
    engine().DontDestroyOnLoad(&gameObject());
    // With autoInitialization off, initialized stays false until Initialize() is called
    // separately.
    if (autoInitialization) Initialize();
}

void AdManager::Initialize() { initialized = true; }
