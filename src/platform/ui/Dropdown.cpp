/*
 * Keeps the chosen index of a drop-down list and tells listeners when it changes, while UiService
 * holds which drop-down is open, so at most one list is open at a time. A tap on the box goes
 * through click to show or hide; a tap on an entry goes through choose, which closes the list and
 * then sets the value.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiService.h"

namespace morva {

int Dropdown::clamped(int v) const {
    // With no options there is no upper limit yet, so 5 stays 5 and only negatives become 0; with
    // three options 5 becomes 2.
    if (options.empty()) return std::max(v, 0);
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int v) {
    v = clamped(v);
    // Compared after clamping: with three options and 2 chosen, setting 7 is no change and calls
    // nobody.
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(*this, "onValueChanged", v);
}

void Dropdown::setValueWithoutNotify(int v) { value_ = clamped(v); }

bool Dropdown::choose(int index) {
    if (!isInteractable() || index < 0 || index >= static_cast<int>(options.size())) return false;
    hide();
    setValue(index);
    return true;
}

bool Dropdown::click() {
    if (!isInteractable()) return false;
    if (isExpanded()) hide();
    else show();
    return true;
}

void Dropdown::show() {
    if (!isInteractable()) return;
    if (auto* ui = engine().findService<UiService>()) ui->setOpenDropdown(this);
}

void Dropdown::hide() {
    // Only this box's own list is closed; another drop-down's open list is left alone.
    if (auto* ui = engine().findService<UiService>())
        if (ui->openDropdown() == this) ui->setOpenDropdown(nullptr);
}

bool Dropdown::isExpanded() const {
    const auto* ui = engine().findService<UiService>();
    return ui && ui->openDropdown() == this;
}

std::string Dropdown::captionText() const {
    return value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
}

void Dropdown::onDisable() { hide(); }

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(Dropdown, Selectable, MORVA_FIELD(options).property("value", &Dropdown::value, &Dropdown::setValue)
                                                 MORVA_FIELD(fontSize) MORVA_FIELD(textColor) MORVA_FIELD(listColor)
                                                     MORVA_FIELD(highlightColor) MORVA_OP(choose))
// clang-format on
// clang-format on
} // namespace morva
