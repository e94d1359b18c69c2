/*
 * Moves the player between the body and a hiding view on each press, while the derived class
 * supplies the view, headings, flags and sounds. press reads PlayerHiding to choose hide or leave,
 * each of which flips it, and showState then matches the button's picture and label to the new
 * state. Both ways also pass the change to EnemyAIMorva through setPlaceFlags.
 */
#include "player/HidingPlaceButton.h"

#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "weapons/sprayPepper.h"

namespace morva {

void HidingPlaceButton::start() {
    btn1->onClick.addListener([this] { press(); }, this);
    // Cleared before showState reads it, so the button starts out offering to hide.
    PlayerHiding = false;
    showState();
}

void HidingPlaceButton::press() {
    if (PlayerHiding) leave();
    else hide();
    showState();
}

void HidingPlaceButton::hide() {
    auto& her = morva->requireComponent<EnemyAIMorva>();
    // Hidden before the body goes, so the volume the body leaves by going
    // keeps this button on screen.
    PlayerHiding = true;
    player->setActive(false);
    view()->setActive(true);
    underBedCam->transform().setLocalEulerAngles({0, viewYaw(), 0});
    entered();
    setPlaceFlags(her, true);
    her.playerNearMorva = false;
    for (const ObjectRef* o : {&joystick, &crouchButton, &shootButtonHolder, &shootGunButtonHolder, &sprayButtonHolder,
                               &dropButtonHolder, &pickupButton, &openDoorButton, &mittenRing})
        showIf(*o, false);
    enterSound();
}

void HidingPlaceButton::leave() {
    auto& her = morva->requireComponent<EnemyAIMorva>();
    view()->setActive(false);
    // The body is placed and turned while still inactive, so it already stands at playerPosition
    // when it is switched on.
    Transform& body = player->transform();
    body.setPosition(playerPosition->transform().position());
    // The body hangs under the rotated spawn place: the heading is the
    // house's, as the place faces, not one relative to that parent.
    body.setEulerAngles({0, leaveYaw(), 0});
    player->setActive(true);
    PlayerHiding = false;
    left();
    setPlaceFlags(her, false);
    // pickupButton, openDoorButton and mittenRing were hidden on entering too, but are not brought
    // back here.
    for (const ObjectRef* o :
         {&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder, &sprayButtonHolder})
        showIf(*o, true);
    // Sound, particles and sprayTime are all cleared, so that a spray begun before hiding does not
    // go on after it.
    showIf(spraySoundholder, false);
    showIf(sprayParticle, false);
    if (sprayButton)
        if (auto* spray = sprayButton->getComponent<sprayPepper>()) spray->sprayTime = false;
    leaveSound();
}

void HidingPlaceButton::showState() {
    if (button) {
        const std::string& picture = PlayerHiding ? UnhideTexture : hideTexture;
        // An empty picture name leaves the button's present sprite as it is.
        if (!picture.empty()) button->sprite = picture;
    }
    if (label)
        if (auto* t = label->getComponent<Text>()) t->text = PlayerHiding ? "Leave" : hideWord();
}

// clang-format off
MORVA_REGISTER_ABSTRACT(HidingPlaceButton,
    MORVA_FIELD(player) MORVA_FIELD(morva) MORVA_FIELD(underBedCam) MORVA_FIELD(playerPosition)
    MORVA_FIELD(PlayerHiding) MORVA_FIELD(joystick) MORVA_FIELD(crouchButton) MORVA_FIELD(soundHolder)
    MORVA_FIELD(dropButtonHolder) MORVA_FIELD(shootButtonHolder) MORVA_FIELD(shootGunButtonHolder)
    MORVA_FIELD(sprayButtonHolder) MORVA_FIELD(spraySoundholder) MORVA_FIELD(sprayButton) MORVA_FIELD(sprayParticle)
    MORVA_FIELD(pickupButton) MORVA_FIELD(openDoorButton) MORVA_FIELD(mittenRing) MORVA_FIELD(hideTexture)
    MORVA_FIELD(UnhideTexture) MORVA_FIELD(button) MORVA_FIELD(btn1) MORVA_FIELD(label) MORVA_OP(press))
// clang-format on

} // namespace morva
