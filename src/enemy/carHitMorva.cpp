/*
 * Looks up MorvaParent by name on each update and reports a hit to her AI when a solid collider
 * tagged morva enters. noMoreHit then blocks further hits.
 */
#include "enemy/carHitMorva.h"

#include "enemy/EnemyAIMorva.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace morva {

void carHitMorva::update() {
    GameObject* m = engine().find("MorvaParent");
    Morva = m ? m->ref() : ObjectRef();
}

void carHitMorva::onTriggerEnter(Collider& other) {
    if (other.isTrigger || other.gameObject().tag() != "morva" || noMoreHit) return;
    // If the name finds nothing, the touching object itself is used.
    EnemyAIMorva& her = EnemyAIMorva::on(Morva ? Morva : ObjectRef(&other.gameObject()));
    // Returns before noMoreHit is set, so this contact does not use up the one hit.
    if (her.morvaStandBesideCar) return;
    noMoreHit = true;
    her.carHit();
}

// clang-format off
MORVA_REGISTER(carHitMorva, MORVA_FIELD(noMoreHit) MORVA_FIELD(Morva))
// clang-format on

} // namespace morva
