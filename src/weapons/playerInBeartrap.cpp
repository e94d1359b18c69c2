/*
 * Runs three independent overlays through the same two stages. A play call starts a sequence that
 * shows the holder object, waits and raises that overlay's flag; update() then sees the flag,
 * fades the image and hides the holder. The flag is the only link between the two stages.
 */
#include "weapons/playerInBeartrap.h"

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

namespace morva {

namespace {
constexpr float kHold = 3.0f;     // seconds at full strength
constexpr float kFadeTime = 0.8f; // then fading to nothing
} // namespace

Sequence playerInBeartrap::show(CompRef<Image> image, ObjectRef holder, float delay, bool* fadeFlag) {
    // The last fade left the alpha near zero, so it is restored before the holder appears.
    if (image) image->color.a = 1;
    if (delay > 0) co_await wait(delay);
    if (holder) holder->setActive(true);
    co_await wait(kHold);
    *fadeFlag = true;
}

void playerInBeartrap::playerStuck() { startSequence(show(bloodScreen, bloodScreenTexture, 0, &bloodON)); }
void playerInBeartrap::playerHit() { startSequence(show(bloodScreenHit, bloodScreenHitTexture, 0.8f, &bloodHitON)); }
void playerInBeartrap::playerBiten() {
    startSequence(show(bloodScreenBiten, bloodScreenBitenTexture, 0, &bloodBitenON));
}

void playerInBeartrap::fadeAway(const CompRef<Image>& image, const ObjectRef& holder, bool& flag) {
    if (!flag) return;
    // With no image there is nothing to fade, so the holder is hidden at once.
    if (!image) {
        flag = false;
        if (holder) holder->setActive(false);
        return;
    }
    // Called every frame while the flag is up, so a fade already running must not be started
    // again.
    if (!image->fading()) image->crossFadeAlpha(0, kFadeTime, false);
    if (image->color.a < 0.1f) {
        flag = false;
        if (holder) holder->setActive(false);
    }
}

void playerInBeartrap::update() {
    fadeAway(bloodScreen, bloodScreenTexture, bloodON);
    fadeAway(bloodScreenHit, bloodScreenHitTexture, bloodHitON);
    fadeAway(bloodScreenBiten, bloodScreenBitenTexture, bloodBitenON);
}

// clang-format off
// clang-format off
MORVA_REGISTER(playerInBeartrap,
    MORVA_FIELD(bloodScreen) MORVA_FIELD(bloodScreenHit) MORVA_FIELD(bloodScreenBiten) MORVA_FIELD(bloodScreenTexture)
    MORVA_FIELD(bloodScreenHitTexture) MORVA_FIELD(bloodScreenBitenTexture) MORVA_FIELD(bloodON)
    MORVA_FIELD(bloodHitON) MORVA_FIELD(bloodBitenON) MORVA_OP(playerStuck) MORVA_OP(playerHit) MORVA_OP(playerBiten))
// clang-format on
// clang-format on

} // namespace morva
