#pragma once

namespace morva {

// The stored difficulty codes.
inline constexpr int kMorvaNormal = 0, kMorvaEasy = 1, kMorvaHard = 2, kMorvaExtreme = 3, kMorvaPractice = 4;

// How fast she chases on a difficulty: her walking speed and the speed of her
// "Walk" clip. An unknown code gives nothing (the fields keep what they hold).
struct MorvaPace {
    float navSpeed = 0;
    float walkClipSpeed = 0;
    bool known = false;
};
MorvaPace morvaChasePace(int diffData);

// How far she sees, as a squared distance, on a difficulty for a player who
// crouches and/or hides; 0 for an unknown code (the range is left as it is).
float morvaSeeRange(int diffData, bool crouching, bool hiding);

} // namespace morva
