/*
 * Registers the shot body with RagdollFade as its base.
 */
#include "enemy/RagdollShotFade.h"

#include "platform/core/Registry.h"

namespace morva {

MORVA_REGISTER_DERIVED(RagdollShotFade, RagdollFade)

} // namespace morva
