#include "flow/playerDead.h"

#include "platform/core/Registry.h"

namespace morva {

void playerDead::startEndScene4() { ++endScene4Runs; }

Sequence playerDead::startEndScene3() {
    ++endScene3Runs;
    co_return;
}

Sequence playerDead::startEndScene2() {
    ++endScene2Runs;
    co_return;
}

Sequence playerDead::startEndScene() {
    ++endSceneRuns;
    co_return;
}

Sequence playerDead::gameOverNoMorva() {
    ++noMorvaRuns;
    co_return;
}

// clang-format off
// clang-format off
MORVA_REGISTER(playerDead, MORVA_FIELD(endScene4Runs) MORVA_FIELD(endScene3Runs) MORVA_FIELD(endScene2Runs)
                               MORVA_FIELD(endSceneRuns) MORVA_FIELD(noMorvaRuns) MORVA_OP(startEndScene4)
                                   MORVA_OP(startEndScene3) MORVA_OP(startEndScene2) MORVA_OP(startEndScene)
                                       MORVA_OP(gameOverNoMorva))
// clang-format on
// clang-format on

} // namespace morva
