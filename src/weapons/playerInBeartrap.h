#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

class Image;

// The red overlays on the game controller: stuck (a trap holds the player),
// hit (Morva's blow), bitten (the spider). Each shows at full strength, holds
// a while and then fades away by itself.
class playerInBeartrap : public Behaviour {
public:
    CompRef<Image> bloodScreen, bloodScreenHit, bloodScreenBiten;
    ObjectRef bloodScreenTexture, bloodScreenHitTexture, bloodScreenBitenTexture;
    bool bloodON = false, bloodHitON = false, bloodBitenON = false;

    void playerStuck();
    void playerHit();
    void playerBiten();
    void update() override;

private:
    Sequence show(CompRef<Image> image, ObjectRef holder, float delay, bool* fadeFlag);
    static void fadeAway(const CompRef<Image>& image, const ObjectRef& holder, bool& flag);
};

} // namespace morva
