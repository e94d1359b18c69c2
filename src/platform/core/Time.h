#pragma once
#include <cstdint>

namespace morva {

// Game time as behaviours see it. Scaled values stop while timeScale is 0.
struct Time {
    float deltaTime = 0; // scaled frame time
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f; // the physics step
    float timeScale = 1;
    double time = 0; // scaled seconds since the scene started
    double unscaledTime = 0;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    int maxFixedStepsPerFrame = 8; // a long frame catches up at most this far
    bool inFixedStep = false;
};

} // namespace morva
