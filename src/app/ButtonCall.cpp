/*
 * Turns a button click into a call found by name at run time. start() hooks invoke() to the button
 * on its own object, and invoke() looks up the component and operation afresh on each click, so a
 * wrong name throws at the click, not in start().
 */
#include "app/ButtonCall.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace morva {

void ButtonCall::start() {
    Component::component<Button>().onClick.addListener([this] { invoke(); }, this);
}

void ButtonCall::invoke() {
    Component* c = target->getComponent(component);
    if (!c || !c->type()) throw MissingReference("\"" + target->name() + "\" has no " + component);
    const OpInfo* op = c->type()->op(operation);
    if (!op) throw MissingReference(component + " has no operation " + operation);
    if (op->params.size() > 1) throw std::invalid_argument(operation + " takes more than one argument");
    // Without a parameter the argument text is ignored; for an Int one "3" becomes 3, and text
    // that doesn't begin with a number makes std::stoi throw.
    ValueList args(op->params.size());
    if (!op->params.empty()) {
        if (op->params[0] == FieldKind::String) args[0] = Value(argument);
        else if (op->params[0] == FieldKind::Int) args[0] = Value(std::stoi(argument));
        else if (op->params[0] == FieldKind::Float) args[0] = Value(std::stof(argument));
        else throw std::invalid_argument(operation + " takes an argument a button cannot give");
    }
    op->call(*c, args);
}

// clang-format off
// clang-format off
MORVA_REGISTER(ButtonCall, MORVA_FIELD(target) MORVA_FIELD(component) MORVA_FIELD(operation) MORVA_FIELD(argument)
                               MORVA_OP(invoke))
// clang-format on
// clang-format on

} // namespace morva
