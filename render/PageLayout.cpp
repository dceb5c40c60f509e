/*
 * Fits a phone-shaped canvas into a web page's viewport and maps CSS positions on it to
 * drawing-buffer pixels; ToPixel works from the sizes Fit has stored.
 */
#include "render/PageLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPhoneAspect = 9.0 / 19.5;  // width over height
}

PageLayout PageLayout::Fit(double viewportWidth, double viewportHeight, double devicePixelRatio) {
    PageLayout page;
    const double vw = std::isfinite(viewportWidth) ? std::max(1.0, viewportWidth) : 1.0;
    const double vh = std::isfinite(viewportHeight) ? std::max(1.0, viewportHeight) : 1.0;
    double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
    ratio = std::clamp(ratio, 1.0, kMaxPixelRatio);
    page.cssHeight = vh;
    // A 1950x975 landscape viewport gets a column 975 * 9 / 19.5 = 450 wide, with 750 left free on
    // either side.
    page.cssWidth = vw <= vh ? vw : std::min(vw, vh * kPhoneAspect);
    page.left = (vw - page.cssWidth) / 2;
    page.pixelWidth = std::max(1, static_cast<int>(std::lround(page.cssWidth * ratio)));
    page.pixelHeight = std::max(1, static_cast<int>(std::lround(page.cssHeight * ratio)));
    return page;
}

void PageLayout::ToPixel(double cssX, double cssY, float* x, float* y) const {
    // Taken from the rounded buffer size, so the canvas's far edge maps to pixelWidth.
    const double sx = cssWidth > 0 ? pixelWidth / cssWidth : 1;
    const double sy = cssHeight > 0 ? pixelHeight / cssHeight : 1;
    *x = static_cast<float>(std::clamp(cssX, 0.0, cssWidth) * sx);
    *y = static_cast<float>(pixelHeight - std::clamp(cssY, 0.0, cssHeight) * sy);
}
