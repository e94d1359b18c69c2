/*
 * Sums frame times until half a second has built up, then writes the text and starts again.
 */
#include "platform/render/FrameTimeMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace morva {

void FrameTimeMeter::add(float seconds) {
    // Refusing zero and less keeps the mean above zero for the division.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    sum_ += seconds;
    worst_ = std::max(worst_, static_cast<double>(seconds));
    ++count_;
    if (sum_ < 0.5) return;
    const double mean = sum_ / count_;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps  worst %.0f ms", mean * 1e3, 1.0 / mean, worst_ * 1e3);
    text_ = buf;
    sum_ = worst_ = 0;
    count_ = 0;
}

} // namespace morva
