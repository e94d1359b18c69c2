#pragma once
#include "platform/input/InputTypes.h"

namespace morva {

class Engine;
class ScreenTexture;

// The older menu buttons are screen textures that look at the touches
// themselves every frame.
const Touch* firstTouch(Engine& engine);
bool touchOver(Engine& engine, const ScreenTexture& button, TouchPhase phase);

} // namespace morva
