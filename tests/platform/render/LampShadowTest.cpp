// A ceiling lamp, a point light, shadows what lies below it at high quality
// (the only level with a shadow map), the skinned figures' shadows with the
// rest; medium and low draw no shadow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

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

// A skinned figure casts its shadow too, bent as its bones hold it.
TEST(LampShadow, ASkinnedFigureShadowsTheFloorAtHighQuality) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("morva-skinshadow-" + std::to_string(::getpid()));
    fs::create_directories(dir / "meshes");
    // A slab one bone holds, bound at the origin.
    SkinnedMeshData m;
    m.bones = {{"Bone", Mat4(1)}};
    const MeshData slab = makePrimitive("box");
    for (size_t i = 0; i < slab.positions.size(); ++i) {
        m.positions.push_back(slab.positions[i] * Vec3(1, 0.05f, 1));
        m.normals.push_back(slab.normals[i]);
        m.colors.push_back({{200, 200, 200, 255}});
        m.joints.push_back({{0, 0, 0, 0}});
        m.weights.push_back({1, 0, 0, 0});
    }
    m.indices = slab.indices;
    const auto bytes = encodeSkinnedMesh(m);
    std::ofstream(dir / "meshes" / "slab.skin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Engine e;
    e.setScreenSize(640, 360);
    e.assets().addRoot(dir);
    Renderer& r = e.addService(std::make_unique<Renderer>(e));
    e.loadSceneNow("tests/fixtures/render/lamp_shadow.json");
    e.findAny("TableTop")->requireComponent<MeshRenderer>().setEnabled(false);
    GameObject& figure = e.createObject("Figure");
    GameObject& bone = e.createObject("Bone");
    bone.setParent(&figure, false);
    // The bone lifts the slab to where the table top was.
    bone.transform().setLocalPosition({0, 1, 0});
    SkinnedMeshRenderer& skin = figure.addComponent<SkinnedMeshRenderer>();
    skin.setMesh("meshes/slab.skin");
    e.frame(0.02f);
    const Vec3 shadow = Camera::main(e)->worldToScreenPoint({1.0f, 0, 0});
    const int sx = static_cast<int>(shadow.x), sy = 360 - static_cast<int>(shadow.y);
    auto floorAt = [&](int quality, bool casts) {
        r.setQualityLevel(quality, true);
        skin.castShadows = casts;
        PixelImage img;
        EXPECT_TRUE(r.capture(img)) << r.lastError();
        return img.pixel(sx, sy).g;
    };
    const float lit = floorAt(2, false);
    ASSERT_GT(lit, 0.15f);
    EXPECT_LT(floorAt(2, true), lit * 0.6f) << "high: the figure's shadow";
    EXPECT_NEAR(floorAt(1, true), floorAt(1, false), 0.01f) << "medium: no shadow map";
    fs::remove_all(dir);
}
