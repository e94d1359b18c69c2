#pragma once
#include "platform/core/Behaviour.h"
#include "platform/render/MeshRenderer.h"

namespace morva {

// Morva's body after a knock-out: it lies a while, then fades away in 5 s and
// starts her comeback countdown. The parts that cannot fade (eyes, teeth,
// the brooch, the stockings) go at once when the fade starts.
class RagdollFade : public Behaviour {
public:
    ObjectRef gameController;
    bool ragdollFade = true;
    ShaderKind shader1 = ShaderKind::Lit;
    ShaderKind shader2 = ShaderKind::Transparent;
    ObjectRef rend, ragdollTexture, leg1Texture, leg2Texture, Hair, Eyes, Tand, Bat;
    float fadeStartTime = 0;
    float timerCount = 5;
    bool checkFadeEarly = true;

    void start() override;
    void update() override;

protected:
    // The dart's, the car's: the short countdown; the shot's is the long one.
    virtual bool shotBody() const { return false; }

private:
    Sequence lieStill();
};

} // namespace morva
