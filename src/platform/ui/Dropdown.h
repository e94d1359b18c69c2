#pragma once
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace morva {

// A box showing the chosen entry; a tap opens the list of entries over every
// other widget, and tapping an entry chooses it (listeners get its index).
// A tap anywhere else closes the list.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    int fontSize = 20; // reference pixels, caption and entries
    Color textColor{0.1f, 0.1f, 0.1f, 1};
    Color listColor{1, 1, 1, 1};
    Color highlightColor{0.75f, 0.82f, 1, 1}; // the chosen entry in the open list
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Kept inside the options; listeners run when the value changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    // The user choosing entry `index` (scripts' "choose PATH INDEX"): false
    // when inactive, not interactable or out of range. Closes the list.
    bool choose(int index);
    // A tap on the box: opens the list, or closes it when open.
    bool click() override;

    void show();
    void hide();
    bool isExpanded() const;
    std::string captionText() const;

    void onDisable() override;

private:
    int clamped(int v) const;
    int value_ = 0;
};

} // namespace morva
