#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace morva {

// Thrown when a behaviour reaches through an empty or stale reference, or asks
// for a component its object lacks. The scheduler catches it around the single
// call that threw; the game goes on.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene file or template that cannot be loaded; the message says file,
// object path and field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A C++ type as messages name it: its registered component name, else its
// class name without namespaces ("Navigation", not a mangled symbol).
std::string readableTypeName(const std::type_info& t);

} // namespace morva
