#include "platform/input/KeyMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace morva {

// The one desktop table. Button names are the on-screen objects the keys
// stand for; scenes may rebind them (the "input" section of a scene file).
const std::vector<KeyBinding>& KeyMap::defaults() {
    static const std::vector<KeyBinding> table{
        {"w", KeyAction::MoveForward, ""},
        {"up", KeyAction::MoveForward, ""},
        {"s", KeyAction::MoveBack, ""},
        {"down", KeyAction::MoveBack, ""},
        {"a", KeyAction::MoveLeft, ""},
        {"left", KeyAction::MoveLeft, ""},
        {"d", KeyAction::MoveRight, ""},
        {"right", KeyAction::MoveRight, ""},
        {"e", KeyAction::PressButton, "PickUpButton"},
        {"q", KeyAction::PressButton, "DropButton"},
        {"space", KeyAction::PressButton, "JumpButton"},
        {"c", KeyAction::PressButton, "CrouchButton"},
        {"left ctrl", KeyAction::PressButton, "CrouchButton"},
        {"right ctrl", KeyAction::PressButton, "CrouchButton"},
        {"f", KeyAction::PressButton, "OpenDoorButton"},
        {"escape", KeyAction::PressButton, "OptionsButton"},
    };
    return table;
}

void KeyMap::bindButton(const std::string& key, const std::string& button) {
    bindings.push_back({normalizeKeyName(key), KeyAction::PressButton, button});
}

void KeyMap::unbindButtons(const std::string& key) {
    const std::string k = normalizeKeyName(key);
    std::erase_if(bindings, [&](const KeyBinding& b) { return b.action == KeyAction::PressButton && b.key == k; });
}

std::vector<std::string> KeyMap::buttonsFor(const std::string& key) const {
    std::vector<std::string> out;
    for (const KeyBinding& b : bindings)
        if (b.action == KeyAction::PressButton && b.key == key) out.push_back(b.button);
    return out;
}

Vec2 KeyMap::stick(float x, float y) {
    Vec2 v{x, y};
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1 ? v / len : v;  // diagonals move at full speed, not faster
}

const char* keyActionName(KeyAction a) {
    switch (a) {
        case KeyAction::MoveForward: return "move forward";
        case KeyAction::MoveBack: return "move back";
        case KeyAction::MoveLeft: return "step left";
        case KeyAction::MoveRight: return "step right";
        case KeyAction::PressButton: return "press";
    }
    return "?";
}

std::string KeyMap::describe() const {
    // One row per action (movement) or per button, keys joined in table order.
    std::vector<std::pair<std::string, std::string>> rows;
    auto add = [&](const std::string& what, const std::string& key) {
        for (auto& [w, keys] : rows)
            if (w == what) {
                keys += ", " + key;
                return;
            }
        rows.emplace_back(what, key);
    };
    for (const KeyBinding& b : bindings) {
        if (b.action == KeyAction::PressButton) add("press \"" + b.button + "\"", b.key);
        else add(keyActionName(b.action), b.key);
    }
    std::string out = "| Key | Does |\n|---|---|\n";
    for (auto& [what, keys] : rows) out += "| " + keys + " | " + what + " |\n";
    out += "| left mouse button | touch the screen (finger 0) |\n";
    out += "| mouse movement with the right button held (or pointer locked) | look around |\n";
    return out;
}

std::string normalizeKeyName(const std::string& name) {
    std::string s = name;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace morva
