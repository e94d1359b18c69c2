#pragma once
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/Value.h"

namespace morva {

class Engine;
class GameObject;
class Component;

// Script paths: an object ("Lamp", "\"Main Camera\"", "House/Places") or
// "@Class" (the first object carrying one), then its own properties
// ("Lamp.active") or a component and its fields ("Lamp.Lamp.glow"), on
// through fields holding references ("@PickUp.SeeRay.active"), ending at
// most in one channel of a colour or vector ("Image.color.a").
// Errors are ScriptRunner::Error.

// Longest path a script may give; real paths have a handful of parts.
constexpr size_t maxPathParts = 64;

// The object an OBJECT argument names: a name or path, "@Class", or a path
// ending on a reference. nullptr (with the reason in `missing`) when that
// object does not exist: no such name, no carrier of the class, an empty
// reference. Every other fault throws.
GameObject* findPathObject(Engine& engine, const std::string& token, std::string& missing);
GameObject& pathObject(Engine& engine, const std::string& token);

Value readPath(Engine& engine, const std::string& path);
void writePath(Engine& engine, const std::string& path, const Value& value);

// "Object.Component.operation" or "@Class.operation": the component and the
// operation's name.
std::pair<Component*, std::string> pathOperation(Engine& engine, const std::string& path);

// A script value made into a field's or argument's kind, or an error naming `what`.
Value coerceValue(const Value& v, FieldKind kind, const std::string& what, const FieldInfo* field = nullptr);

// "Main Camera" without its quotes; other words as they are.
std::string unquote(const std::string& s);

// Splits a path on dots outside quotes.
std::vector<std::string> splitPath(const std::string& path);

} // namespace morva
