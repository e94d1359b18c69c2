#pragma once

namespace morva {

struct Time;

// A linear fade of one alpha value towards a target over a duration, on
// scaled or unscaled time. Time counts from the clock when it starts, so a
// fade started before or during a frame's updates runs the same. If someone
// else writes the alpha while it runs, the fade gives way to them.
class AlphaFade {
public:
    void start(float current, float target, float duration, bool ignoreTimeScale, const Time& now);
    void stop() { running_ = false; }
    bool running() const { return running_; }
    float target() const { return target_; }
    // Writes this frame's alpha into `alpha`.
    void step(float& alpha, const Time& now);

private:
    float from_ = 0, target_ = 0, duration_ = 0, written_ = 0;
    double startClock_ = 0;
    bool unscaled_ = false, running_ = false;
};

} // namespace morva
