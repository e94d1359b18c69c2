#pragma once
#include "flow/RandomPlace.h"

namespace morva {

// Where the key lies this game (registered in RandomPlace.cpp).
using RandomKeyPlace = RandomPlace<RandomFind::Key, 3>;

} // namespace morva
