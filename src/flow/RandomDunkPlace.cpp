/*
 * At start shows one of four places, picked by showRandomPlace, and keeps its 1-based number in
 * number.
 */
#include "flow/RandomDunkPlace.h"

#include "flow/RandomPlaces.h"
#include "platform/core/Registry.h"

namespace morva {

void RandomDunkPlace::start() { number = showRandomPlace(engine(), {dunkPlace1, dunkPlace2, dunkPlace3, dunkPlace4}); }

MORVA_REGISTER(RandomDunkPlace, MORVA_FIELD(dunkPlace1) MORVA_FIELD(dunkPlace2) MORVA_FIELD(dunkPlace3) MORVA_FIELD(dunkPlace4) MORVA_FIELD(number))

} // namespace morva
