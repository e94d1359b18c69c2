#pragma once
#include "app/changeTextureNightmare.h"

namespace morva {

// The same swap for a second renderer of the same look.
class changeTextureNightmareSecond : public changeTextureNightmare {};

} // namespace morva
