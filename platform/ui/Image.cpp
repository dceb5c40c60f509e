/*
 * Stores the fill fraction; NaN fails v >= 0 and becomes 0.
 */
#include "platform/ui/Image.h"

#include <algorithm>

void Image::SetFillAmount(float v) {
    fillAmount_ = v >= 0 ? std::min(v, 1.f) : 0.f;
}
