/*
 * Keeps the toggles of a group exclusive and reports changes of state. Changes pass through
 * Toggle::set, which asks the group to switch the other members off before it calls its own
 * listeners. A toggle is listed in its group only while enabled; joined_ remembers that group even
 * if the public group field is changed meanwhile.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/Registry.h"

namespace morva {

// ---- group -------------------------------------------------------------------

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    // Works on a copy, because listeners may enable, disable or regroup toggles and so change
    // toggles_. allowSwitchOff is not consulted here; it binds only setOn.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->set(false, notify);
}

void ToggleGroup::add(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::remove(Toggle& t) { std::erase(toggles_, &t); }

void ToggleGroup::switchedOn(Toggle& on, bool notify) {
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != &on) t->set(false, notify);
}

// ---- toggle ------------------------------------------------------------------

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before anyone is called, so listeners of the toggles going off already see this one
    // on. With A on and B switched on, A reports false first, then B reports true.
    isOn_ = on;
    if (on)
        if (ToggleGroup* g = joined_.get()) g->switchedOn(*this, notify);
    if (notify) onValueChanged.invoke(*this, "onValueChanged", on);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = joined_.get()) old->remove(*this);
    joined_ = CompRef<ToggleGroup>();
    group = CompRef<ToggleGroup>(g);
    // A toggle that is not active only stores the group; onEnable joins it later.
    if (g && isActiveAndEnabled()) {
        joined_ = group;
        g->add(*this);
        if (isOn_) g->switchedOn(*this, true);
    }
}

bool Toggle::setOn(bool on) {
    if (!isInteractable()) return false;
    if (on == isOn_) return true;
    const ToggleGroup* g = joined_.get();
    // Code can still switch the last toggle off through setIsOn, which does not pass here.
    if (!on && g && !g->allowSwitchOff) return false;
    set(on, true);
    return true;
}

bool Toggle::click() {
    if (!isInteractable()) return false;
    // A refusal by the group is ignored: the tap still counts as taken.
    setOn(!isOn_);
    return true;
}

void Toggle::onEnable() {
    if (ToggleGroup* g = group.get()) {
        joined_ = group;
        g->add(*this);
    }
}

void Toggle::onDisable() {
    if (ToggleGroup* g = joined_.get()) g->remove(*this);
    joined_ = CompRef<ToggleGroup>();
}

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER(ToggleGroup, MORVA_FIELD(allowSwitchOff))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(Toggle, Selectable, .property("isOn", &Toggle::isOn, &Toggle::setIsOn) MORVA_FIELD(group)
                                               MORVA_FIELD(graphic) MORVA_OP(setOn))
// clang-format on
// clang-format on
} // namespace morva
