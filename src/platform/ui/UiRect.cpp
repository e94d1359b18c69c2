/*
 * Turns anchors and offsets into screen rectangles by walking from an object up to its outermost
 * canvas and then back down, each UiRect placing itself inside the rectangle of its parent.
 */
#include "platform/ui/UiRect.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"

namespace morva {

void UiRect::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    // Position (0, 40) and size (200, 60) give offsets (-100, 10) and (100, 70).
    offsetMin = position - size * 0.5f;
    offsetMax = position + size * 0.5f;
}

std::optional<PixelRect> UiRect::screenRect() const { return uiScreenRect(gameObject()); }

std::optional<PixelRect> uiScreenRect(const GameObject& obj) {
    // The chain up to the outermost canvas, whose scale counts for the whole tree.
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    size_t rootAt = 0;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        chain.push_back(o);
        if (const Canvas* c = o->getComponent<Canvas>()) {
            // Overwritten at each canvas met on the way up, so the outermost one remains.
            root = c;
            rootAt = chain.size() - 1;
        }
    }
    if (!root) return std::nullopt;
    const Engine& e = obj.engine();
    const float scale = Canvas::scaleFor(*root, e.screenWidth(), e.screenHeight());
    PixelRect r{0, 0, float(e.screenWidth()), float(e.screenHeight())};
    // Starts just below the canvas object, whose own UiRect is ignored because it covers the whole
    // screen. For a button in a panel in a canvas, rootAt is 2 and the loop visits the panel (1),
    // then the button (0).
    for (size_t i = rootAt; i-- > 0;)
        if (const UiRect* u = chain[i]->getComponent<UiRect>()) r = u->rectIn(r, scale);
    return r;
}

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER(UiRect, MORVA_FIELD(anchorMin) MORVA_FIELD(anchorMax) MORVA_FIELD(offsetMin) MORVA_FIELD(offsetMax))
// clang-format on
// clang-format on
} // namespace morva
