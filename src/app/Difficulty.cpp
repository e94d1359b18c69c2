/*
 * Both lookups read one table, so they stay inverse: position 2 gives code 0, and code 0 gives
 * position 2.
 */
#include "app/Difficulty.h"

namespace morva {

namespace {
constexpr int kCodeAtPosition[] = {kDiffExtreme, kDiffHard, kDiffNormal, kDiffEasy, kDiffPractice};
}

int difficultyCodeForPosition(int position) { return position >= 0 && position < 5 ? kCodeAtPosition[position] : -1; }

int positionForDifficultyCode(int code) {
    for (int p = 0; p < 5; ++p)
        if (kCodeAtPosition[p] == code) return p;
    return -1;
}

} // namespace morva
