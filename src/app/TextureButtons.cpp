#include "app/TextureButtons.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/ScreenTexture.h"

namespace morva {

const Touch* firstTouch(Engine& engine) {
    Input& input = engine.service<Input>();
    return input.touchCount() > 0 ? &input.getTouch(0) : nullptr;
}

bool touchOver(Engine& engine, const ScreenTexture& button, TouchPhase phase) {
    if (!button.isActiveAndEnabled()) return false;
    for (const Touch& t : engine.service<Input>().touches())
        if (t.phase == phase && button.hitTest(t.position)) return true;
    return false;
}

} // namespace morva
