#include "flow/MorvaGoneText.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

namespace morva {

void MorvaGoneText::update() {
    if (!textOnOff) return;
    auto& image = component<Image>();
    image.setEnabled(true);
    timer += engine().time().deltaTime;
    if (timer > 5) {
        timer = 0;
        textOnOff = false;
        image.setEnabled(false);
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(MorvaGoneText, MORVA_FIELD(textOnOff) MORVA_FIELD(timer))
// clang-format on
// clang-format on

} // namespace morva
