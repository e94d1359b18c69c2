#pragma once
#include "enemy/RagdollFade.h"

namespace morva {

// The body a shot leaves: fades as the others, then starts the long countdown.
class RagdollShotFade : public RagdollFade {
protected:
    bool shotBody() const override { return true; }
};

} // namespace morva
