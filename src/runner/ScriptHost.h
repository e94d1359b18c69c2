#pragma once
#include <string>

#include "platform/core/Math.h"

namespace morva {

class GameObject;
class Component;

// What a script needs beyond the core: input, widgets, screenshots and
// moving bodies. The runner wires these to the services it created; a hook
// that is not wired reports so and the script stops with an error.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void fingerDown(int id, Vec2 px) = 0;
    virtual void fingerMove(int id, Vec2 px) = 0;
    virtual void fingerUp(int id) = 0;
    virtual void key(const std::string& name, bool down) = 0;
    // Returns an empty string on success, else why it could not.
    virtual std::string press(GameObject& obj) = 0;
    virtual std::string choose(Component& dropdown, int index) = 0;
    virtual std::string toggle(Component& toggle, bool on) = 0;
    virtual std::string screenshot(const std::string& file) = 0; // empty = written
    // Moves an object, warping its character mover or navigation agent too.
    virtual void place(GameObject& obj, const Vec3& position, const Quat& rotation) = 0;
};

} // namespace morva
