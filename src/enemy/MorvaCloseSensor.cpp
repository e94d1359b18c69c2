#include "enemy/MorvaCloseSensor.h"

#include "enemy/EnemyAIMorva.h"
#include "enemy/EnemyEye.h"
#include "flow/SceneToggles.h"
#include "platform/core/Registry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"

namespace morva {

void MorvaCloseSensor::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    EnemyAIMorva& her = EnemyAIMorva::on(morva);
    if (auto* body = her.gameObject().getComponent<CapsuleCollider>()) body->setEnabled(true);
    if (morvaEye) morvaEye->requireComponent<EnemyEye>().setEnabled(true);
    her.hitByPepper = false;
    // Her blind look goes with the blindness, as when its time runs out.
    showIf(her.morvaLock, false);
    gameObject().setActive(false);
}

// clang-format off
MORVA_REGISTER(MorvaCloseSensor, MORVA_FIELD(morva) MORVA_FIELD(morvaEye))
// clang-format on

} // namespace morva
