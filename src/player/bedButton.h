#pragma once
#include "player/HidingPlaceButton.h"

namespace morva {

// The hide button of bed 1: under the bed and out again beside it.
class bedButton : public HidingPlaceButton {
public:
    ObjectRef underBed; // the view from under the bed, with its own camera

protected:
    ObjectRef& view() override { return underBed; }
    float viewYaw() const override { return -90; }
    float leaveYaw() const override { return 90; }
    void setPlaceFlags(EnemyAIMorva& her, bool hidden) override;
    void enterSound() override;
    void leaveSound() override;
    const char* hideWord() const override { return "Hide"; }
    virtual void setBedFlag(EnemyAIMorva& her, bool hidden);
};

} // namespace morva
