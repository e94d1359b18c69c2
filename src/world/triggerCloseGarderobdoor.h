#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace morva {

// The two-door wardrobe's inner volume: a player stepping in pulls both
// doors shut, hides from the follower and creeps.
class triggerCloseGarderobdoor : public Behaviour {
public:
    ObjectRef doorV, doorH, player, nos, doorButton;
    AudioClip gardeDoorsClose;
    bool playerInLocker = false;

    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
