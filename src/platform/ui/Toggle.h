#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEvent.h"

namespace morva {

// An on/off switch. Listeners get the new state whenever it changes through
// setIsOn (scene scripts, code) or the user; setIsOnWithoutNotify changes it
// silently.
class Toggle : public Selectable {
public:
    CompRef<ToggleGroup> group; // change at run time with setGroup
    ObjectRef graphic;          // the check mark: drawn only while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void setGroup(ToggleGroup* g);

    // A tap: flips it, except that the user cannot switch off the last toggle
    // of a group that forbids it.
    bool click() override;
    // The user setting it to `on` (scripts' "toggle PATH on|off"): true when
    // the toggle shows that state afterwards, false when it refused.
    bool setOn(bool on);

    void onEnable() override;
    void onDisable() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    bool isOn_ = false;
    CompRef<ToggleGroup> joined_; // the group this toggle is listed in
};

} // namespace morva
