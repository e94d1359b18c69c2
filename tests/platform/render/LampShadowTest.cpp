// A ceiling lamp, a point light, shadows what lies below it at high quality
// (the only level with a shadow map); medium and low draw no shadow.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

using namespace morva;

TEST(LampShadow, APointLampShadowsTheFloorBelowAtHighQualityOnly) {
    Engine e;
    e.setScreenSize(640, 360);
    Renderer& r = e.addService(std::make_unique<Renderer>(e));
    e.loadSceneNow("tests/fixtures/render/lamp_shadow.json");
    e.frame(0.02f);
    MeshRenderer& table = e.findAny("TableTop")->requireComponent<MeshRenderer>();
    // Screen rows count up from the bottom; the image's from the top.
    const Vec3 shadow = Camera::main(e)->worldToScreenPoint({1.0f, 0, 0});
    const Vec3 open = Camera::main(e)->worldToScreenPoint({-2.2f, 0, 0});
    const int sx = static_cast<int>(shadow.x), sy = 360 - static_cast<int>(shadow.y);
    const int ox = static_cast<int>(open.x), oy = 360 - static_cast<int>(open.y);
    auto floorAt = [&](int quality, bool casts, int x, int y) {
        r.setQualityLevel(quality, true);
        table.castShadows = casts;
        PixelImage img;
        EXPECT_TRUE(r.capture(img)) << r.lastError();
        return img.pixel(x, y).g;
    };
    const float lit = floorAt(2, false, sx, sy);
    ASSERT_GT(lit, 0.15f) << "the lamp lights the floor there";
    EXPECT_LT(floorAt(2, true, sx, sy), lit * 0.6f) << "high: the table's shadow";
    EXPECT_NEAR(floorAt(2, true, ox, oy), floorAt(2, false, ox, oy), 0.01f) << "high: no shadow where nothing stands";
    for (int q = 0; q < 2; ++q)
        EXPECT_NEAR(floorAt(q, true, sx, sy), floorAt(q, false, sx, sy), 0.01f) << "quality " << q << ": no shadow map";
}
