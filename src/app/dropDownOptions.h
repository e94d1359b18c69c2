#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Dropdown.h"

namespace morva {

// The difficulty drop-down: shows the stored level and stores each choice.
class dropDownOptions : public Behaviour {
public:
    bool extremeModeOn = false, hardModeOn = false, normalModeOn = false, easyModeOn = false, practiseModeOn = false;
    CompRef<Dropdown> dropdownOptions;
    void start() override;
    void diffOptions(int position);
};

} // namespace morva
