#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/FrameTimeMeter.h"

using namespace morva;

// The readout shows the mean and the worst frame of each half second, and
// waits for a full half second before it shows anything; frame times that
// cannot be true (zero, negative, not a number) are left out.
TEST(FrameTimeMeter, MeanAndWorstOfEachHalfSecond) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::vector<float> frames;
        const char* text;
    } cases[] = {
        {{}, ""},
        {std::vector<float>(29, 1.0f / 60), ""},
        {std::vector<float>(30, 1.0f / 60), "16.7 ms  60 fps  worst 17 ms"},
        {{0.2f, 0.1f, 0.1f, 0.1f}, "125.0 ms  8 fps  worst 200 ms"},
        {{0.2f, 0, -1, nan, 0.1f, 0.1f, 0.1f}, "125.0 ms  8 fps  worst 200 ms"},
        // A second half second replaces the first.
        {{0.5f, 0.25f, 0.25f}, "250.0 ms  4 fps  worst 250 ms"},
    };
    for (const auto& c : cases) {
        FrameTimeMeter m;
        for (float f : c.frames) m.add(f);
        EXPECT_EQ(m.text(), c.text) << c.frames.size() << " frames";
    }
}
