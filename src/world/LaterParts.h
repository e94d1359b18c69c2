#pragma once
#include "platform/core/Value.h"

namespace morva {

class GameObject;

// Behaviours of parts of the house that may not be built yet are reached by
// their registered names: an action sets the field such a behaviour reads,
// or calls its operation, and does nothing where the object has none.
bool setLaterField(GameObject* o, const char* type, const char* field, const Value& v); // flags only
bool callLater(GameObject* o, const char* type, const char* op);

} // namespace morva
