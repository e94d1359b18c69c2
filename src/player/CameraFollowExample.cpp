#include "player/CameraFollowExample.h"

#include <algorithm>

#include "app/saveSensitivityData.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/TouchPad.h"

namespace morva {

namespace {
constexpr float kLookFrame = 1.0f / 60;
} // namespace

void CameraFollowExample::start() {
    _transformCache = gameObject().ref();
    if (Transform* p = transform().parent()) _parentTransformCache = p->gameObject().ref();
    SensData.setObject(senseHolder);
    YawSpeed = SensData->sliderValue;
    PitchSpeed = SensData->sliderValue * 0.5f;
}

void CameraFollowExample::update() {
    PitchSpeed = playerActive->activeInHierarchy() ? YawSpeed * 0.5f : 0;
    YawSpeed = SensData->sliderValue;
    if (!RotateJoystick) return;
    // A finger's movement is already a per-frame amount: it turns the view as
    // much at any frame rate as at 60 frames a second, and not at all while
    // the game is paused.
    const Time& time = engine().time();
    const float dt = time.deltaTime > 0 ? kLookFrame * time.timeScale : 0.0f;
    const float h = RotateJoystick->getAxis("Horizontal");
    const float v = RotateJoystick->getAxis("Vertical");
    Transform& body = player->transform();
    body.setRotation(glm::angleAxis(glm::radians(h * YawSpeed * 5 * dt), kUp) * body.rotation());
    rotationx = std::clamp(rotationx + v * PitchSpeed * 5 * dt, -80.0f, 80.0f);
    Transform& head = playerHead->transform();
    head.setLocalEulerAngles({-rotationx, 0, head.localEulerAngles().y});
}

// clang-format off
// clang-format off
MORVA_REGISTER(CameraFollowExample,
               MORVA_FIELD(RotateJoystick) MORVA_FIELD(PitchSpeed) MORVA_FIELD(YawSpeed) MORVA_FIELD(player)
                   MORVA_FIELD(playerHead) MORVA_FIELD(Pitch) MORVA_FIELD(yaw) MORVA_FIELD(rotationx)
                       MORVA_FIELD(_transformCache) MORVA_FIELD(_parentTransformCache) MORVA_FIELD(clampedRotation)
                           MORVA_FIELD(touching) MORVA_FIELD(test) MORVA_FIELD(playerActive) MORVA_FIELD(senseHolder)
                               MORVA_FIELD(SensData))
// clang-format on
// clang-format on

} // namespace morva
