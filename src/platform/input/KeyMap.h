#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace morva {

// What a desktop key does in a game made for touch screens.
enum class KeyAction { MoveForward, MoveBack, MoveLeft, MoveRight, PressButton };

struct KeyBinding {
    std::string key; // lowercase key name as the window reports it: "w", "space", "left ctrl"
    KeyAction action = KeyAction::PressButton;
    std::string button; // PressButton: name of the on-screen button object
    std::string label;  // what it does, in the player's words (the controls page)
    bool operator==(const KeyBinding&) const = default;
};

// The desktop key table: movement keys feed the virtual move stick, other
// keys press on-screen buttons by object name. Plain data, so scenes and the
// game can extend it; the help screen and the README print it.
class KeyMap {
public:
    KeyMap() : bindings(defaults()) {}

    static const std::vector<KeyBinding>& defaults();

    std::vector<KeyBinding> bindings;

    // Appends a button binding (a key may press one of several buttons: the
    // first of them that is on screen and usable is pressed).
    void bindButton(const std::string& key, const std::string& button, const std::string& label = "");
    // Drops every button binding of this key.
    void unbindButtons(const std::string& key);
    // Button names bound to the key, in table order.
    std::vector<std::string> buttonsFor(const std::string& key) const;
    // Stick vector (-1..1 per axis, at most length 1) from the keys held;
    // opposite keys cancel out.
    template <class Held> Vec2 moveVector(Held&& isHeld) const {
        bool fwd = false, back = false, left = false, right = false;
        for (const KeyBinding& b : bindings) {
            if (b.action == KeyAction::PressButton || !isHeld(b.key)) continue;
            fwd |= b.action == KeyAction::MoveForward;
            back |= b.action == KeyAction::MoveBack;
            left |= b.action == KeyAction::MoveLeft;
            right |= b.action == KeyAction::MoveRight;
        }
        return stick(float(right) - float(left), float(fwd) - float(back));
    }

    // The table as Markdown, with the mouse rows, for docs/controls.md and help texts.
    std::string describe() const;
    // Only the button keys a scene added to the defaults, as the same kind
    // of table without the mouse rows (a scene's own page section).
    std::string describeSceneKeys() const;

private:
    static Vec2 stick(float x, float y);
    std::string table(bool sceneOnly) const;
};

const char* keyActionName(KeyAction a);
// A key name as a player reads it on a keyboard: "left ctrl" -> "Left Ctrl", "w" -> "W".
std::string keyLabel(const std::string& name);
// Lowercase ASCII, the form every key name is compared in.
std::string normalizeKeyName(const std::string& name);

} // namespace morva
