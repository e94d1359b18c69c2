#include "app/openScreen.h"

#include "platform/core/Registry.h"

namespace morva {

void openScreen::onClick() {
    close->setActive(false);
    open->setActive(true);
}

// clang-format off
// clang-format off
MORVA_REGISTER(openScreen, MORVA_FIELD(open) MORVA_FIELD(close) MORVA_OP(onClick))
// clang-format on
// clang-format on

} // namespace morva
