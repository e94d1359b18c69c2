/*
 * Draws a place and activates it, returning its number.
 */
#include "flow/RandomPlaces.h"

#include "platform/core/Engine.h"

namespace morva {

int showRandomPlace(Engine& engine, const std::vector<ObjectRef>& places) {
    // With 3 places the call is range(1, 4) and n is 1 to 3; the list must not be empty.
    const int n = engine.random().range(1, static_cast<int>(places.size()) + 1);
    places[static_cast<size_t>(n - 1)]->setActive(true);
    return n;
}

} // namespace morva
