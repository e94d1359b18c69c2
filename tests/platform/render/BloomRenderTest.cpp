// The glow: at medium and high quality what shines of itself spreads a halo
// onto the dark round it; a lit surface as bright does not, and low quality
// draws no glow at all.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

using namespace morva;

namespace {

float luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

} // namespace

TEST(BloomRender, ShiningSurfacesGlowAtMediumAndHighOnly) {
    Engine e;
    e.setScreenSize(640, 360);
    Renderer& r = e.addService(std::make_unique<Renderer>(e));
    e.loadSceneNow("tests/fixtures/render/glow.json");
    e.frame(0.02f);
    // On screen at row 180 the shade spans x 213..267 and the lit box 381..426.
    struct Look {
        float shade, besideShade, litBox, besideBox;
    };
    auto look = [&](int quality) {
        r.setQualityLevel(quality, true);
        PixelImage img;
        EXPECT_TRUE(r.capture(img)) << r.lastError();
        return Look{luma(img.pixel(240, 180)), luma(img.pixel(290, 180)), luma(img.pixel(404, 180)),
                    luma(img.pixel(452, 180))};
    };
    const Look low = look(0);
    ASSERT_GT(low.shade, 0.8f);
    ASSERT_GT(low.litBox, 0.8f) << "the lamp makes the box as bright as the shade";
    for (int q = 1; q <= 2; ++q) {
        const Look l = look(q);
        EXPECT_GT(l.besideShade, low.besideShade + 0.05f) << "quality " << q << ": a halo round the shade";
        EXPECT_NEAR(l.besideBox, low.besideBox, 0.02f) << "quality " << q << ": no halo round a lit box";
    }
}
