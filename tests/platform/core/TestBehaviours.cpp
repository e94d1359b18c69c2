#include "TestBehaviours.h"

#include "platform/core/Registry.h"

namespace morva::test {

std::vector<std::string>& callLog() {
    static std::vector<std::string> log;
    return log;
}

void Recorder::update() {
    ++updates;
    if (failInUpdate) {
        (void)*target; // empty: throws MissingReference
        ++updates;     // never reached
    }
}

} // namespace morva::test

namespace morva {
using test::Fields;
using test::Recorder;
// clang-format off
// clang-format off
MORVA_REGISTER(Recorder, MORVA_FIELD(label) MORVA_FIELD(failInUpdate) MORVA_FIELD(target))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(Fields, MORVA_FIELD(flag) MORVA_FIELD(count) MORVA_FIELD(speed) MORVA_FIELD(text) MORVA_FIELD(offset)
                           MORVA_FIELD(tint) MORVA_FIELD(other) MORVA_FIELD(recorder) MORVA_FIELD(waypoints)
                               MORVA_FIELD(numbers) MORVA_OP(bump))
// clang-format on
// clang-format on
} // namespace morva
