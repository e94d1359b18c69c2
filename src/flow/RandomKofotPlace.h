#pragma once
#include "flow/RandomPlace.h"

namespace morva {

// Where the crowbar lies this game (registered in RandomPlace.cpp).
using RandomKofotPlace = RandomPlace<RandomFind::Crowbar, 3>;

} // namespace morva
