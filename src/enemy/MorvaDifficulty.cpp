/*
 * Maps the stored difficulty code to her chase speeds and her sight range through two switches
 * that keep no state.
 */
#include "enemy/MorvaDifficulty.h"

namespace morva {

MorvaPace morvaChasePace(int diffData) {
    switch (diffData) {
        case kMorvaNormal:
        case kMorvaPractice: return {4.3f, 2.0f, true};
        case kMorvaEasy: return {3.0f, 1.5f, true};
        case kMorvaHard: return {5.0f, 2.7f, true};
        case kMorvaExtreme: return {7.0f, 3.3f, true};
        // An empty MorvaPace has known false, which tells an unknown code from a real pace.
        default: return {};
    }
}

float morvaSeeRange(int diffData, bool crouching, bool hiding) {
    // Columns: crouching and hiding, one of them, neither.
    const int column = crouching && hiding ? 0 : (crouching || hiding ? 1 : 2);
    // Squared distances: on hard, 400 means 20 units for a player crouching and hiding, 800 about
    // 28 for one doing neither.
    static constexpr float kHard[] = {400, 600, 800};
    static constexpr float kNormal[] = {300, 500, 700};
    static constexpr float kEasy[] = {100, 150, 200};
    switch (diffData) {
        case kMorvaHard:
        case kMorvaExtreme: return kHard[column];
        case kMorvaNormal: return kNormal[column];
        case kMorvaEasy:
        case kMorvaPractice: return kEasy[column];
        default: return 0;
    }
}

} // namespace morva
