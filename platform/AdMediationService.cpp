/*
 * Keeps one process-wide ad service, created as a LocalAdNetwork on the first Get unless Install
 * supplied another; a process reset drops it, so the next Get builds afresh.
 */
#include "platform/AdMediationService.h"

#include "platform/LocalAdNetwork.h"
#include "platform/ProcessState.h"

namespace {
std::unique_ptr<AdMediationService>& Installed() {
    static std::unique_ptr<AdMediationService> service;
    return service;
}
const bool registered = ProcessState::Register("AdMediationService", [] { Installed().reset(); });
}  // namespace

AdMediationService& AdMediationService::Get() {
    auto& s = Installed();
    if (!s) s = std::make_unique<LocalAdNetwork>();
    return *s;
}

// Replacing destroys the previous service, so references from an earlier Get dangle.
void AdMediationService::Install(std::unique_ptr<AdMediationService> service) { Installed() = std::move(service); }
