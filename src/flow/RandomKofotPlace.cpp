/*
 * At start shows one of three places through showRandomPlace and keeps the drawn number in number.
 */
#include "flow/RandomKofotPlace.h"

#include "flow/RandomPlaces.h"
#include "platform/core/Registry.h"

namespace morva {

void RandomKofotPlace::start() { number = showRandomPlace(engine(), {kofotPlace1, kofotPlace2, kofotPlace3}); }

MORVA_REGISTER(RandomKofotPlace, MORVA_FIELD(kofotPlace1) MORVA_FIELD(kofotPlace2) MORVA_FIELD(kofotPlace3) MORVA_FIELD(number))

} // namespace morva
