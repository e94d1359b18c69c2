#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace morva {

// The player's hand round the item being carried, swaying a little as the
// player walks. It sits beside the carried items' models (the siblings hidden
// when the day starts); while one of them is shown it takes that model's
// place, shows its own children (the hand, the sleeve) and sways the model
// with it, a figure of eight whose size follows the walking speed; with none
// shown the hand is hidden. A large model is held from below, a small one
// round its middle. A model whose own clip is playing is left to it.
class HoldingHand : public Behaviour {
public:
    ObjectRef player;           // whose walking sways the hand
    float swayAmount = 0.012f;  // metres across at a full walk
    float walkingSpeed = 3.0f;  // m/s of a full walk
    float strideLength = 1.7f;  // metres walked per swing to and fro

    void start() override;
    void lateUpdate() override;

private:
    struct Rest {
        ObjectRef item;
        Vec3 position;
        Quat rotation;
        float gripDrop = 0; // how far below the model's origin the hand closes, in the model's frame
    };
    void showHand(bool on);
    std::vector<Rest> rests_;
    Vec3 lastPlayer_{0};
    bool havePlayer_ = false;
    bool shown_ = true;
    float phase_ = 0, amount_ = 0, breath_ = 0;
};

} // namespace morva
