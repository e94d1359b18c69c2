/*
 * At start shows one of three places through showRandomPlace and keeps the drawn number in number.
 */
#include "flow/RandomKeyPlace.h"

#include "flow/RandomPlaces.h"
#include "platform/core/Registry.h"

namespace morva {

void RandomKeyPlace::start() { number = showRandomPlace(engine(), {keyPlace1, keyPlace2, keyPlace3}); }

MORVA_REGISTER(RandomKeyPlace, MORVA_FIELD(keyPlace1) MORVA_FIELD(keyPlace2) MORVA_FIELD(keyPlace3) MORVA_FIELD(number))

} // namespace morva
