#pragma once
#include <stdexcept>
#include <string>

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

} // namespace morva
