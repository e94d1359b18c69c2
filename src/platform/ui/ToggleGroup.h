#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace morva {

class Toggle;

// Toggles sharing a group: switching one on switches the others off.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false; // may the user switch the last one off?

    const std::vector<Toggle*>& toggles() const { return toggles_; } // active members
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const; // those that are on
    void setAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    void switchedOn(Toggle& t, bool notify);
    std::vector<Toggle*> toggles_;
};

} // namespace morva
