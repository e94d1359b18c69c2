#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenTexture.h"

namespace morva {

// Shows or hides a control the capture and the day's end pass over. Some of
// them belong to parts of the house still to come; an empty reference is
// simply not there, and must not stop the rest of the sequence.
inline void showIf(const ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

// Day titles and the black screen are canvas images; the touch controls are
// screen textures.
inline void setAlpha(const ObjectRef& o, float a) {
    if (auto* screen = o->getComponent<ScreenTexture>()) screen->color.a = a;
    else o->requireComponent<Image>().color.a = a;
}

} // namespace morva
