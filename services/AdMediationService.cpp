/*
 * Holds the process's one service in a function-local static, which Get fills on demand.
 */
#include "services/AdMediationService.h"

#include "services/LocalAdNetwork.h"

namespace {
std::unique_ptr<AdMediationService>& Installed() {
    static std::unique_ptr<AdMediationService> service;
    return service;
}
}  // namespace

AdMediationService& AdMediationService::Get() {
    auto& s = Installed();
    if (!s) s = std::make_unique<LocalAdNetwork>();
    return *s;
}

void AdMediationService::Install(std::unique_ptr<AdMediationService> service) {
    // Destroys the previous service, so plain references obtained from Get before this must not be
    // used again.
    Installed() = std::move(service);
}

void AdMediationService::ResetProcessState() {
    Installed().reset();
}
