/*
 * Plays the part of a social SDK without one: Init answers later through the main thread, and
 * SetGameShown calls the callback that Init stored, so it does nothing before Init.
 */
#include "services/LocalSocial.h"

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/storage/Settings.h"

void LocalSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) {
    ++initCalls_;
    onHide_ = std::move(onHideApp);
    bool fails = Settings::GetInt("SocialFails", 0) != 0;
    // The outcome is already decided here, before the delay. done runs after a failed start too,
    // so callers must ask IsInitialized.
    MainThread::Post(
        [self = Ref<LocalSocial>(this), fails, done = std::move(onInitComplete)] {
            if (!self) return;  // replaced meanwhile
            self->initialized_ = !fails;
            Log::Info(fails ? "Social: initialisation failed (SocialFails set)"
                            : "Social: initialised");
            if (done) done();
        },
        0.1f);
}

void LocalSocial::SetGameShown(bool shown) {
    if (onHide_) onHide_(shown);
}
