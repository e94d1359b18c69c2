#pragma once

namespace morva {

// Stored difficulty codes and the drop-down's fixed order of levels.
enum DifficultyCode { kDiffNormal = 0, kDiffEasy = 1, kDiffHard = 2, kDiffExtreme = 3, kDiffPractice = 4 };

// Drop-down position (Extreme, Hard, Normal, Easy, Practice) → stored code; -1 for others.
int difficultyCodeForPosition(int position);
// Stored code → drop-down position; -1 for values outside the table.
int positionForDifficultyCode(int code);

} // namespace morva
