#pragma once
// Weathering and compositing for lettered sprites (menu buttons, title cards).
#include "assetgen/Font.h"
#include "assetgen/Image.h"
#include "assetgen/Rng.h"

#include <functional>

namespace morva::assetgen {

// Scratches, as coverage: `count` thin, slightly wavering lines, mostly near
// horizontal (within maxAngle radians), their centres inside the given box.
struct ScratchStyle {
    int count = 8;
    float minLength = 40, maxLength = 200;
    float maxAngle = 0.35f;
    float width = 1.2f;
    Vec2 boxMin, boxMax;
};
Coverage scratches(int width, int height, Rng& rng, const ScratchStyle& style);

// Old paint: knocks soft holes into the ink where tileable noise is high
// (`holes` of the area, roughly), pits it with specks and cuts it along the
// scratches. Keeps strokes whole enough to read.
void weather(Coverage& ink, Rng& rng, float holes, const Coverage* cuts = nullptr);

// Copy of c moved by whole pixels.
Coverage shifted(const Coverage& c, int dx, int dy);

// Alpha-over of a colour through a coverage mask.
void layer(Image& img, const Coverage& cover, Color c, float opacity = 1.0f);
// Same, with a colour per pixel.
void layer(Image& img, const Coverage& cover, const std::function<Color(int, int)>& colour, float opacity = 1.0f);

// Fades alpha to exactly zero over `margin` pixels at the image edge, so a
// sprite never bleeds when sampled with clamping or mipmaps.
void clearBorder(Image& img, int margin);

// Blood runs hanging from the bottom edges of the ink: up to `count` drips.
void drips(Image& img, const Coverage& ink, Rng& rng, int count, float maxLength, Color blood);

} // namespace morva::assetgen
