#pragma once
#include <string>

namespace morva {

// The frame times behind the corner readout: the mean and the worst frame of
// the last half second, refreshed twice a second so that the figures can be read.
class FrameTimeMeter {
public:
    void add(float seconds);
    // "16.7 ms  60 fps  worst 21 ms"; empty until the first half second has passed.
    const std::string& text() const { return text_; }

private:
    double sum_ = 0, worst_ = 0;
    int count_ = 0;
    std::string text_;
};

} // namespace morva
