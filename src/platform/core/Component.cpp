/*
 * Names a component's type and passes changes of its enabled flag on to the engine.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

const std::string& Component::typeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the engine is told, because syncLife reads it.
    enabled_ = on;
    engine().enabledChanged(*this);
}

} // namespace morva
