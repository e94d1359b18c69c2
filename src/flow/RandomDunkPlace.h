#pragma once
#include "flow/RandomPlace.h"

namespace morva {

// Where the fuel can lies this game (registered in RandomPlace.cpp).
using RandomDunkPlace = RandomPlace<RandomFind::FuelCan, 4>;

} // namespace morva
