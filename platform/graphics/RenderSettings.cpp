#include "platform/graphics/RenderSettings.h"

RenderSettings::State RenderSettings::s;

namespace {
// The version keeps counting across resets, so a renderer never mistakes a reset sky for the
// one it already built.
}  // namespace

void RenderSettings::ResetProcessState() {
    unsigned long version = RenderSettings::s.skyboxVersion + 1;
    RenderSettings::s = RenderSettings::State{};
    RenderSettings::s.skyboxVersion = version;
}
