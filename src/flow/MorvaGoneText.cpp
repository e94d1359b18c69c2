/*
 * Times a notice in update: other code sets textOnOff, and once more than 5 s have been added up
 * the notice hides itself.
 */
#include "flow/MorvaGoneText.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

namespace morva {

void MorvaGoneText::show(bool on) {
    if (text) text->setActive(on);
    else component<Image>().setEnabled(on);
}

void MorvaGoneText::update() {
    if (!textOnOff) return;
    show(true);
    timer += engine().time().deltaTime;
    if (timer > 5) {
        // Zeroed so that the next notice gets its full time.
        timer = 0;
        textOnOff = false;
        show(false);
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(MorvaGoneText, MORVA_FIELD(textOnOff) MORVA_FIELD(timer) MORVA_FIELD(text))
// clang-format on
// clang-format on

} // namespace morva
