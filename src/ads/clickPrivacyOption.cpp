#include "ads/clickPrivacyOption.h"

#include "platform/core/Registry.h"

namespace morva {

void clickPrivacyOption::onClick() {
    GDPRmenu->setActive(true);
    menuButtons->setActive(false);
}

// clang-format off
// clang-format off
MORVA_REGISTER(clickPrivacyOption, MORVA_FIELD(GDPRmenu) MORVA_FIELD(menuButtons) MORVA_OP(onClick))
// clang-format on
// clang-format on

} // namespace morva
