/*
 * Holds the default key table and the operations on a KeyMap's own copy of it: binding, unbinding,
 * looking up buttons and printing. Changes touch only the copy in bindings; defaults() stays fixed
 * and also serves to tell which bindings a scene added. Key names are stored in the lowercase form
 * normalizeKeyName gives, and the printed help turns them into readable labels through keyLabel.
 */
#include "platform/input/KeyMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace morva {

// The one desktop table. Button names are the on-screen objects the keys
// stand for; scenes may rebind them (the "input" section of a scene file).
const std::vector<KeyBinding>& KeyMap::defaults() {
    // Order matters: buttonsFor returns the three buttons of "x" in this order. Keys sharing a
    // label, such as "c" and both ctrl keys, end up in one row of the printed table.
    static const std::vector<KeyBinding> table{
        {"w", KeyAction::MoveForward, "", ""},
        {"up", KeyAction::MoveForward, "", ""},
        {"s", KeyAction::MoveBack, "", ""},
        {"down", KeyAction::MoveBack, "", ""},
        {"a", KeyAction::MoveLeft, "", ""},
        {"left", KeyAction::MoveLeft, "", ""},
        {"d", KeyAction::MoveRight, "", ""},
        {"right", KeyAction::MoveRight, "", ""},
        {"e", KeyAction::PressButton, "PickUpButton", "pick up or use what you aim at"},
        {"q", KeyAction::PressButton, "DropButton", "drop the item you carry"},
        {"space", KeyAction::PressButton, "JumpButton", "jump"},
        {"c", KeyAction::PressButton, "CrouchButton", "crouch or stand up"},
        {"left ctrl", KeyAction::PressButton, "CrouchButton", "crouch or stand up"},
        {"right ctrl", KeyAction::PressButton, "CrouchButton", "crouch or stand up"},
        {"f", KeyAction::PressButton, "OpenDoorButton", "open or close the door ahead"},
        {"x", KeyAction::PressButton, "ShootButton", "use the weapon you hold"},
        {"x", KeyAction::PressButton, "SprayButton", "use the weapon you hold"},
        {"x", KeyAction::PressButton, "TrapButton", "use the weapon you hold"},
        {"escape", KeyAction::PressButton, "OptionsButton", "options menu, or back"},
    };
    return table;
}

void KeyMap::bindButton(const std::string& key, const std::string& button, const std::string& label) {
    bindings.push_back({normalizeKeyName(key), KeyAction::PressButton, button, label});
}

void KeyMap::unbindButtons(const std::string& key) {
    const std::string k = normalizeKeyName(key);
    // Movement bindings of the key are kept; only its buttons go.
    std::erase_if(bindings, [&](const KeyBinding& b) { return b.action == KeyAction::PressButton && b.key == k; });
}

// The key is compared as given, so it must already be in normalized form.
std::vector<std::string> KeyMap::buttonsFor(const std::string& key) const {
    std::vector<std::string> out;
    for (const KeyBinding& b : bindings)
        if (b.action == KeyAction::PressButton && b.key == key) out.push_back(b.button);
    return out;
}

Vec2 KeyMap::stick(float x, float y) {
    Vec2 v{x, y};
    // Right and forward together give (1, 1) with length about 1.414, scaled to about (0.707,
    // 0.707). With no keys held the length is 0 and the vector is returned without a division.
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1 ? v / len : v; // diagonals move at full speed, not faster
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

std::string keyLabel(const std::string& name) {
    if (name == "escape") return "Esc";
    // Only the bare names are arrows: "left" becomes "Left arrow", while "left ctrl" falls through
    // to the word loop and becomes "Left Ctrl".
    if (name == "up" || name == "down" || name == "left" || name == "right") {
        std::string arrow = name;
        arrow[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(arrow[0])));
        return arrow + " arrow";
    }
    std::string out = name;
    bool wordStart = true;
    for (char& c : out) {
        if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = c == ' ';
    }
    return out;
}

std::string KeyMap::describe() const {
    return table(false) +
           "| left mouse button | touch the screen where the pointer is (drag to steer a pad) | any |\n"
           "| mouse movement with the right button held | look around | look pad |\n";
}

std::string KeyMap::describeSceneKeys() const { return table(true); }

std::string KeyMap::table(bool sceneOnly) const {
    // One row per thing done, its keys joined in table order; a key pressing
    // several buttons (the first usable one) is listed once per row.
    struct Row {
        std::string what, buttons;
        std::vector<std::string> keys;
    };
    std::vector<Row> rows;
    auto add = [&](const std::string& what, const std::string& button, const std::string& key) {
        // Rows are merged by their text, so "w" and "up" share "move forward" and give "W, Up
        // arrow".
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.what == what; });
        // Inserting may move the rows in memory, so the iterator is taken again from insert.
        if (row == rows.end()) row = rows.insert(rows.end(), Row{what, "", {}});
        if (std::find(row->keys.begin(), row->keys.end(), key) == row->keys.end()) row->keys.push_back(key);
        // The backticks are part of the search, so a name that is a piece of a longer one is not
        // taken as already listed.
        const std::string quoted = "`" + button + "`";
        if (!button.empty() && row->buttons.find(quoted) == std::string::npos)
            row->buttons += (row->buttons.empty() ? "" : ", ") + quoted;
    };
    const auto& base = defaults();
    for (const KeyBinding& b : bindings) {
        // The whole binding is compared: a scene entry equal to a default is left out, but one
        // with a new label for the same key and button is listed.
        if (sceneOnly && std::find(base.begin(), base.end(), b) != base.end()) continue;
        if (b.action != KeyAction::PressButton) add(keyActionName(b.action), "", b.key);
        else add(b.label.empty() ? "press " + b.button : b.label, b.button, b.key);
    }
    std::string out = "| Key | Does | On-screen button |\n|---|---|---|\n";
    for (const Row& r : rows) {
        std::string keys;
        for (const std::string& k : r.keys) keys += (keys.empty() ? "" : ", ") + keyLabel(k);
        out += "| " + keys + " | " + r.what + " | " + (r.buttons.empty() ? "move stick" : r.buttons) + " |\n";
    }
    return out;
}

std::string normalizeKeyName(const std::string& name) {
    std::string s = name;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace morva
