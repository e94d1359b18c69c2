#include "player/playerCrawl.h"

#include "audio/soundEffects.h"
#include "platform/core/Registry.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/FPSControllerNEW.h"

namespace morva {

namespace {

// The capsule keeps its feet on the floor as it shrinks or grows, so
// crouching neither drops the body nor lifts it into the air.
void setBodyHeight(GameObject& body, float height) {
    if (auto* mover = body.getComponent<CharacterController>()) {
        mover->height = height;
        Vec3 centre = mover->center;
        centre.y = height / 2;
        mover->center = centre; // a collider's fields are written whole
    }
}

void setWalkSpeeds(GameObject& body, float forward, float backward, float sidestep, bool crouched) {
    if (auto* walk = body.getComponent<FPSControllerNEW>()) {
        walk->forwardSpeed = forward;
        walk->backwardSpeed = backward;
        walk->sidestepSpeed = sidestep;
        walk->playerCrouch = crouched;
    }
}

} // namespace

// The house is built larger than life, so standing height is the scene's own
// head placement, not a fixed number.
void playerCrawl::start() {
    if (playerHead) standingHead_ = playerHead->transform().localPosition();
    if (btn1) btn1->onClick.addListener([this] { crouchToggle(); }, this);
    showState();
}

void playerCrawl::crouchToggle() {
    if (PlayerHukarSig) standUp();
    else crouch();
}

void playerCrawl::crouch() {
    if (player) {
        setBodyHeight(*player, kCrouchedHeight);
        setWalkSpeeds(*player, 1, 1, 1, true);
    }
    if (playerHead) playerHead->transform().setLocalPosition(standingHead_ - Vec3(0, kHeadDrop, 0));
    PlayerHukarSig = true;
    if (soundHolder)
        if (auto* s = soundHolder->getComponent<soundEffects>()) s->hukarSig();
    showState();
}

void playerCrawl::standUp() {
    const bool wasCrouched = PlayerHukarSig;
    PlayerHukarSig = false;
    if (!wasCrouched) return; // standing already: nothing to undo, no sound
    setStanding();
    if (soundHolder)
        if (auto* s = soundHolder->getComponent<soundEffects>()) s->standUp();
    showState();
}

void playerCrawl::setStanding() {
    if (player) {
        setBodyHeight(*player, kStandingHeight);
        setWalkSpeeds(*player, 5, 4, 5, false);
    }
    if (playerHead) playerHead->transform().setLocalPosition(standingHead_);
}

void playerCrawl::showState() {
    if (button) {
        const std::string& picture = PlayerHukarSig ? crouchTexture : standTexture;
        if (!picture.empty()) button->sprite = picture;
    }
    if (label)
        if (auto* t = label->getComponent<Text>()) t->text = PlayerHukarSig ? "Stand" : "Crouch";
}

// clang-format off
MORVA_REGISTER(playerCrawl,
    MORVA_FIELD(player) MORVA_FIELD(playerHead) MORVA_FIELD(morvaParent) MORVA_FIELD(morva)
    MORVA_FIELD(soundHolder) MORVA_FIELD(PlayerHukarSig) MORVA_FIELD(standTexture) MORVA_FIELD(crouchTexture)
    MORVA_FIELD(button) MORVA_FIELD(btn1) MORVA_FIELD(label)
    MORVA_OP(crouchToggle) MORVA_OP(standUp))
// clang-format on

} // namespace morva
