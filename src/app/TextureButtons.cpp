#include "app/TextureButtons.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/ScreenTexture.h"

namespace morva {

// A touch that went to a canvas widget (an open list lying over the button,
// a panel's control) is not the texture button's.
const Touch* firstTouch(Engine& engine) {
    Input& input = engine.service<Input>();
    if (input.touchCount() == 0) return nullptr;
    const Touch& t = input.getTouch(0);
    return input.touchClaimed(t.fingerId) ? nullptr : &t;
}

bool touchOver(Engine& engine, const ScreenTexture& button, TouchPhase phase) {
    if (!button.isActiveAndEnabled()) return false;
    const Input& input = engine.service<Input>();
    for (const Touch& t : input.touches())
        if (t.phase == phase && !input.touchClaimed(t.fingerId) && button.hitTest(t.position)) return true;
    return false;
}

} // namespace morva
