/*
 * Registers three RandomPlace types under their own names while the program's static objects are
 * set up. Each registration passes its field prefix to placeFields, which takes the place count
 * from the type and adds one property per place, then number.
 */
#include "flow/RandomPlace.h"

#include <string>
#include <utility>

#include "flow/RandomDunkPlace.h"
#include "flow/RandomKeyPlace.h"
#include "flow/RandomKofotPlace.h"
#include "platform/core/Registry.h"

namespace morva {

namespace {

// The fields "<prefix>1" … "<prefix>N" and "number".
template <class C, std::size_t... I>
void placeFields(TypeBuilder<C>& t, const char* prefix, std::index_sequence<I...>) {
    (t.template property<ObjectRef>((prefix + std::to_string(I + 1)).c_str(), &C::template place<I>,
                                    &C::template setPlace<I>),
     ...);
    t.field("number", &C::number);
}

// The place count comes from the type, so a name cannot get too few fields.
template <RandomFind F, std::size_t N> void placeFields(TypeBuilder<RandomPlace<F, N>>& t, const char* prefix) {
    // For N = 3 the indices are 0, 1 and 2, which give keyPlace1, keyPlace2 and keyPlace3 with the
    // prefix keyPlace.
    placeFields(t, prefix, std::make_index_sequence<N>{});
}

// The constant exists only so that its initialiser runs the registration, hence maybe_unused.
[[maybe_unused]] const bool kRandomKeyPlaceRegistered = registerType<RandomKeyPlace>(
    "RandomKeyPlace", nullptr, false, [](TypeBuilder<RandomKeyPlace>& t) { placeFields(t, "keyPlace"); });
[[maybe_unused]] const bool kRandomKofotPlaceRegistered = registerType<RandomKofotPlace>(
    "RandomKofotPlace", nullptr, false, [](TypeBuilder<RandomKofotPlace>& t) { placeFields(t, "kofotPlace"); });
[[maybe_unused]] const bool kRandomDunkPlaceRegistered = registerType<RandomDunkPlace>(
    "RandomDunkPlace", nullptr, false, [](TypeBuilder<RandomDunkPlace>& t) { placeFields(t, "dunkPlace"); });

} // namespace

} // namespace morva
