#pragma once
#include "player/HidingPlaceButton.h"

namespace morva {

// The hide button of the cellar coffin: in, with the lid shut over the
// player, and out again beside it with the lid up.
class coffinButton : public HidingPlaceButton {
public:
    ObjectRef inCoffin;    // the view from inside, with its own camera
    ObjectRef coffinLock;  // the lid
    float lockRotXNer = 0; // the lid's x angle shut
    float lockRotXUpp = 0; // and open

protected:
    ObjectRef& view() override { return inCoffin; }
    float viewYaw() const override { return -180; }
    float leaveYaw() const override { return 0; }
    void setPlaceFlags(EnemyAIMorva& her, bool hidden) override;
    void enterSound() override;
    void leaveSound() override;
    void entered() override;
    void left() override;
    const char* hideWord() const override { return "Hide"; }
};

} // namespace morva
