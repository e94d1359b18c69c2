#include "platform/ui/AlphaFade.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace morva {

namespace {
double clock(const Time& t, bool unscaled) { return unscaled ? t.unscaledTime : t.time; }
} // namespace

void AlphaFade::start(float current, float target, float duration, bool ignoreTimeScale, const Time& now) {
    from_ = current;
    written_ = current;
    target_ = std::clamp(target, 0.0f, 1.0f);
    duration_ = duration;
    unscaled_ = ignoreTimeScale;
    startClock_ = clock(now, unscaled_);
    running_ = true;
}

void AlphaFade::step(float& alpha, const Time& now) {
    if (!running_) return;
    if (alpha != written_) { // set by hand since the last step
        running_ = false;
        return;
    }
    const double elapsed = clock(now, unscaled_) - startClock_;
    // Within a microsecond of the end counts as the end: summed frame times are never exact.
    const float t = elapsed >= duration_ - 1e-6 ? 1.0f : static_cast<float>(elapsed / duration_);
    alpha = t >= 1 ? target_ : from_ + (target_ - from_) * t;
    written_ = alpha;
    if (t >= 1) running_ = false;
}

} // namespace morva
