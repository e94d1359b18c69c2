#pragma once
#include "ads/CheckingGDPR.h"

namespace morva {

// The consent screen opened from the options: it answers the same way.
class CheckingGDPRoption : public CheckingGDPR {};

} // namespace morva
