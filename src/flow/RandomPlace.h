#pragma once
#include <array>
#include <cstddef>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace morva {

enum class RandomFind { Key, Crowbar, FuelCan };

// Where one of the house's finds lies this game: its places start hidden and
// one, drawn evenly, is shown at start; `number` says which (1-based). One
// implementation for the key, the crowbar and the fuel can, each registered
// under the name and place fields its scenes use (RandomKeyPlace.keyPlace1…).
template <RandomFind F, std::size_t N> class RandomPlace : public Behaviour {
public:
    std::array<ObjectRef, N> places;
    int number = 0;

    void start() override {
        number = engine().random().range(1, static_cast<int>(N) + 1);
        places[static_cast<std::size_t>(number - 1)]->setActive(true);
    }

    // The place fields, one reflected property each.
    template <std::size_t I> ObjectRef place() const { return places[I]; }
    template <std::size_t I> void setPlace(ObjectRef r) { places[I] = r; }
};

} // namespace morva
