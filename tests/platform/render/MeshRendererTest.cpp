// Mesh renderer fields from scene files, texture names, render queues,
// inline meshes and registration with the renderer. No GL needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Light.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

using namespace morva;
namespace fs = std::filesystem;

namespace {
// An asset folder holding textures/planks.png (contents do not matter here).
fs::path assetRoot() {
    // The folder name is fixed and shared by the tests here. Calling this again is harmless:
    // existing folders are kept and the picture is written over.
    const fs::path root = fs::temp_directory_path() / "morva_render_assets";
    fs::create_directories(root / "textures");
    std::ofstream(root / "textures" / "planks.png") << "not decoded in this test";
    return root;
}
} // namespace

TEST(MeshRenderer, SceneFieldsAndAnExistingTexture) {
    Engine e;
    // The root has to be known before the scene loads, because texture names are checked against
    // the assets during loading.
    e.assets().addRoot(assetRoot());
    e.loadSceneNow("tests/fixtures/render/materials.json");
    auto* wall = e.findAny("Wall")->getComponent<MeshRenderer>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->mesh(), "box");
    EXPECT_EQ(wall->mainTexture(), "textures/planks.png");
    EXPECT_EQ(wall->textureScale, Vec2(0.5f, 0.5f));
    // 2000 here and 3000 for the glass are the queues that RenderQueueFollowsTheShaderUntilSet
    // expects of the Lit and Transparent shaders.
    EXPECT_EQ(wall->renderQueue(), 2000);
    auto* glass = e.findAny("Glass")->getComponent<MeshRenderer>();
    EXPECT_EQ(glass->shader, ShaderKind::Transparent);
    EXPECT_EQ(glass->renderQueue(), 3000);
    EXPECT_FLOAT_EQ(glass->color.a, 0.4f);
    auto* lamp = e.findAny("Lamp")->getComponent<Light>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->lightType, LightType::Spot);
    EXPECT_FLOAT_EQ(lamp->spotAngle, 50);
}

TEST(MeshRenderer, MissingTextureOrUnknownMeshIsAClearLoadError) {
    struct Case {
        const char* file;
        // Every part has to occur in the message: where the bad value sits (object, component and
        // field) as well as what is wrong with it.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tests/fixtures/render/missing_texture.json",
         {"Shelf: MeshRenderer.mainTexture", "texture \"textures/no_such_wood.png\" not found in the assets"}},
        {"tests/fixtures/render/unknown_mesh.json", {"Pot: MeshRenderer.mesh", "unknown mesh \"teapot\""}},
        {"tests/fixtures/render/escaping_texture.json", {"must be a relative asset name"}},
    };
    for (const Case& c : cases) {
        // A new engine for each file, so the lookup of Shelf at the end can only find something
        // this load left behind.
        Engine e;
        e.assets().addRoot(assetRoot());
        try {
            e.loadSceneNow(c.file);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const SceneError& err) {
            for (const auto& part : c.expected)
                EXPECT_NE(std::string(err.what()).find(part), std::string::npos) << err.what();
        }
        EXPECT_EQ(e.findAny("Shelf"), nullptr) << "nothing of a bad file stays";
    }
    // At run time the same setter refuses the name and keeps the old texture.
    Engine e;
    e.assets().addRoot(assetRoot());
    auto& r = e.createObject("Box").addComponent<MeshRenderer>();
    r.setMainTexture("textures/planks.png");
    // Called directly, the setter throws std::invalid_argument; the SceneError above is what a
    // failed scene load gives.
    EXPECT_THROW(r.setMainTexture("textures/gone.png"), std::invalid_argument);
    EXPECT_EQ(r.mainTexture(), "textures/planks.png");
}

TEST(MeshRenderer, RenderQueueFollowsTheShaderUntilSet) {
    Engine e;
    auto& r = e.createObject("Box").addComponent<MeshRenderer>();
    EXPECT_EQ(r.renderQueue(), 2000);
    r.shader = ShaderKind::Additive;
    EXPECT_EQ(r.renderQueue(), 3000);
    r.shader = ShaderKind::Lit;
    // Setting the queue the Lit shader already gives must not pin it: after the change to
    // Transparent the queue reads 3000, not 2000.
    r.setRenderQueue(2000); // what a copy of a default renderer does
    r.shader = ShaderKind::Transparent;
    EXPECT_EQ(r.renderQueue(), 3000) << "still follows the shader";
    // 2002 differs from the 3000 that Transparent gives, so this one is pinned and outlasts the
    // change back to Lit. Only resetRenderQueue lets go of it, and the queue is then Lit's 2000
    // again.
    r.setRenderQueue(2002);
    r.shader = ShaderKind::Lit;
    EXPECT_EQ(r.renderQueue(), 2002) << "an explicit queue stays";
    r.resetRenderQueue();
    EXPECT_EQ(r.renderQueue(), 2000);
}

TEST(MeshRenderer, RegistersWhileActiveAndEnabled) {
    Engine e;
    Renderer& rr = e.addService(std::make_unique<Renderer>(e));
    GameObject& a = e.createObject("A");
    auto& ma = a.addComponent<MeshRenderer>();
    GameObject& b = e.createObject("B");
    b.addComponent<MeshRenderer>();
    b.addComponent<Light>();
    // Mesh renderers and lights are counted apart: A and B have one renderer each, and only B has
    // a light.
    EXPECT_EQ(rr.rendererCount(), 2u);
    EXPECT_EQ(rr.lightCount(), 1u);
    // Switching off the component and switching off its object must each take A out of the count,
    // and undoing either must bring it back exactly once.
    ma.setEnabled(false);
    EXPECT_EQ(rr.rendererCount(), 1u);
    ma.setEnabled(true);
    a.setActive(false);
    EXPECT_EQ(rr.rendererCount(), 1u);
    a.setActive(true);
    EXPECT_EQ(rr.rendererCount(), 2u);
    e.destroy(b);
    // The counts are read after a frame has run, so this asks only that a destroyed object is gone
    // by then, not at the call to destroy.
    e.frame(0.02f);
    EXPECT_EQ(rr.rendererCount(), 1u);
    EXPECT_EQ(rr.lightCount(), 0u);
}

TEST(MeshData, PrimitivesWindOutwardAndInlineMeshesAreChecked) {
    for (const auto& name : primitiveNames()) {
        for (int detail = 0; detail < kPrimitiveDetailLevels; ++detail) {
            const MeshData m = makePrimitive(name, detail);
            // Stops the test here, as an empty mesh would pass the winding loop below without
            // checking a single triangle.
            ASSERT_FALSE(m.indices.empty()) << name;
            // Coarser levels keep the shape's size and have fewer triangles when curved.
            const MeshData finest = makePrimitive(name);
            EXPECT_NEAR(glm::length(m.bounds.max - finest.bounds.max), 0, 1e-4f) << name << " detail " << detail;
            // Round shapes must lose triangles at each step to a higher detail number. The others
            // have nothing to simplify and keep the same index count at each level.
            const bool curved = name == "sphere" || name == "cylinder" || name == "capsule";
            if (detail > 0 && curved) {
                EXPECT_LT(m.indices.size(), makePrimitive(name, detail - 1).indices.size()) << name;
            } else if (!curved) {
                EXPECT_EQ(m.indices.size(), finest.indices.size()) << name;
            }
            // An assertion rather than an expectation, because the loop below reads the indices in
            // threes and would run past the end otherwise.
            ASSERT_EQ(m.indices.size() % 3, 0u);
            const Vec3 centre = m.bounds.center();
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                           c = m.positions[m.indices[t + 2]];
                // The cross product of two edges is perpendicular to the triangle, and the order
                // of the indices decides to which side it points. Swapping two indices turns it
                // round.
                const Vec3 n = glm::cross(b - a, c - a);
                // A triangle squeezed to no area has no direction; its dot product would be about
                // 0 and fail the check below.
                if (glm::length(n) < 1e-9f) continue; // the poles of round shapes
                // For a solid shape, outward is from the centre of the bounds to the middle of the
                // triangle. That fails for the flat plane and quad, where this line lies in the
                // surface itself and the dot product would be 0, so they get the side they must
                // face: up for the plane, towards negative z for the quad.
                const Vec3 out = name == "plane"  ? Vec3(0, 1, 0)
                                 : name == "quad" ? Vec3(0, 0, -1)
                                                  : (a + b + c) / 3.0f - centre;
                ASSERT_GT(glm::dot(n, out), 0)
                    << name << " detail " << detail << " triangle " << t / 3 << " winds inwards";
            }
        }
    }
    EXPECT_EQ(makePrimitive("box").bounds.max, Vec3(0.5f));
    EXPECT_FLOAT_EQ(makePrimitive("capsule").bounds.max.y, 1);

    struct Case {
        std::vector<Vec3> v;
        std::vector<int> i;
        std::vector<Vec2> uv;
        const char* problem; // null = fine
    };
    const std::vector<Vec3> tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // With three vertices the valid indices are 0 to 2, so 3 is the first one too many. Indices
    // are signed here, so -1 must be reported as -1. Texture coordinates may be left out
    // altogether, but one entry for three vertices is refused.
    const Case cases[] = {
        {tri, {0, 1, 2}, {}, nullptr},
        {tri, {0, 1, 2}, {{0, 0}, {1, 0}, {0, 1}}, nullptr},
        {{}, {}, {}, "no vertices"},
        {tri, {0, 1}, {}, "multiple of 3"},
        {tri, {0, 1, 3}, {}, "index 3 is outside"},
        {tri, {0, -1, 2}, {}, "index -1 is outside"},
        {tri, {0, 1, 2}, {{0, 0}}, "one entry per vertex"},
    };
    for (const Case& c : cases) {
        MeshData m;
        std::string problem;
        // Bad input is reported by a false result and a reason in the last argument, where the
        // setters tested above throw.
        const bool ok = makeInlineMesh(c.v, c.i, c.uv, m, problem);
        EXPECT_EQ(ok, c.problem == nullptr) << problem;
        if (c.problem) EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        else {
            // A mesh given without texture coordinates is marked boxMapped; one that brings its
            // own is not.
            EXPECT_EQ(m.boxMapped, c.uv.empty());
            // The input carries no normals, so these were worked out from the triangle and must
            // have length 1.
            EXPECT_NEAR(glm::length(m.normals[0]), 1, 1e-5f);
        }
    }
}
