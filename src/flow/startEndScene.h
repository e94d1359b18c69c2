#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The ending outside the house, in its own scene: which of the two endings
// plays depends on whether the teddy was put back in its place. The night
// closes in as fog, the child's ghost fades when the teddy came home, and
// the game goes back to the menu.
class startEndScene : public Behaviour {
public:
    float fadeBlackSpeed = 1;
    ObjectRef blackScreen;
    bool fog = false; // the fog is closing in
    ObjectRef morva1, morva1Anim, morva2, morva2Gone, morva3Home, MorvaGoneTeddy, teddy;
    ObjectRef cam1, cam2, morvaAnim, soundEffects, velaskaTexture;
    float fadeSpeed = 1;
    bool velaskaFade = false; // the ghost is fading
    ObjectRef theEndText1, theEndText2;

    void start() override;
    void update() override;

    virtual Sequence startTheEnd1();
    virtual Sequence startTheEnd2();
    void readyToMainMenu();

private:
    bool practice() const;
};

} // namespace morva
