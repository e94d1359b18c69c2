/*
 * Runs the Play button as a coroutine plus a per-frame touch check. The fade raises the texture's
 * alpha, then sets buttonReady and shows the side buttons; update acts on touches only while that
 * flag is up. Setting scriptReady asks for another fade, which also puts the play texture back
 * first.
 */
#include "app/fadeText.h"

#include "app/TextureButtons.h"
#include "audio/soundEffectsMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/ScreenTexture.h"

namespace morva {

void fadeText::start() { fading_ = startSequence(fadeIn(false)); }

Sequence fadeText::fadeIn(bool again) {
    auto& tex = text->requireComponent<ScreenTexture>();
    if (again) tex.texture = playButton;
    // The ramp lasts 1 / fadeTextSpeed seconds of game time, so speed 2 takes half a second.
    for (float t = 0; t < 1; t += engine().time().deltaTime * fadeTextSpeed) {
        tex.color.a = lerp(0, 1, t);
        co_await nextFrame();
    }
    buttonReady = true;
    tex.texture = buttonEffect;
    helpButton->setActive(true);
    quitButton->setActive(true);
    moreGamesButton->setActive(true);
    // Touches already count during this short flash, since buttonReady is set before it.
    co_await wait(again ? 0.1 : 0.05);
    tex.texture = playButton;
}

void fadeText::update() {
    if (scriptReady) {
        // Cleared even while a fade runs, so that request is spent rather than queued.
        scriptReady = false;
        // A fade already on its way finishes first rather than starting over.
        if (!fading_.running()) fading_ = startSequence(fadeIn(true));
    }
    auto& tex = text->requireComponent<ScreenTexture>();
    if (!buttonReady || !touchOver(engine(), tex, TouchPhase::Ended)) return;
    // Lowered so one touch opens the difficulty screen once; fadeIn raises it again.
    buttonReady = false;
    ljudHolder->requireComponent<soundEffectsMenu>().buttonClick();
    tex.color.a = 0;
    helpButton->setActive(false);
    quitButton->setActive(false);
    moreGamesButton->setActive(false);
    difficultyMenu->setActive(true);
    Menu->setActive(false);
}

// clang-format off
// clang-format off
MORVA_REGISTER(fadeText, MORVA_FIELD(text) MORVA_FIELD(fadeTextSpeed) MORVA_FIELD(buttonReady) MORVA_FIELD(scriptReady)
                             MORVA_FIELD(ljudHolder) MORVA_FIELD(difficultyMenu) MORVA_FIELD(Menu) MORVA_FIELD(helpButton)
                                 MORVA_FIELD(quitButton) MORVA_FIELD(moreGamesButton) MORVA_FIELD(buttonEffect)
                                     MORVA_FIELD(playButton))
// clang-format on
// clang-format on

} // namespace morva
