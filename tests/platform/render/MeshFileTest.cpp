// Generated mesh files: damaged ones are refused with the file's name and
// why; a renderer naming one takes its shape and bounds, and a scene naming
// a mesh the assets lack fails to load saying so.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

using namespace morva;
namespace fs = std::filesystem;

namespace {

// Four corners and two triangles, with a different reach along each axis (x 2, y 1, z 3) so that
// mixed-up axes would show in the bounds. The bounds are not filled in here.
MeshData wedge() {
    MeshData m;
    m.positions = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 3}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 1, 0}};
    m.indices = {0, 2, 1, 0, 1, 3};
    return m;
}

} // namespace

TEST(MeshFile, DamagedFilesAreRefusedSayingWhy) {
    const auto good = encodeMesh(wedge());
    ASSERT_NO_THROW(decodeMesh(good, "meshes/wedge.mesh"));
    // Byte offsets into the encoded wedge. The vertex count takes four bytes at 8, so the vertices
    // start at 12; four of them at 24 bytes each put the index count at 108 and the first index at
    // 112.
    const size_t vertexCount = 8, indexCount = 12 + 4 * 24;
    // Writes the lowest byte first whatever the machine's own byte order, overwriting four bytes
    // in place without changing the file's length.
    auto setU32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    // Some rows break two rules at once and so fix which check speaks first. An index count of 4
    // instead of 6 also leaves bytes unread, yet the complaint must be about whole triangles.
    // 0x7f800000 is the bit pattern of a float infinity, put into the first vertex. Index 9 is out
    // of range because four vertices allow only 0 to 3.
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* says;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "ends early"},
        {"foreign", [](auto& b) { b[1] = 'X'; }, "not a mesh"},
        {"cut short", [](auto& b) { b.resize(b.size() - 3); }, "ends early"},
        {"more vertices than the file holds", [&](auto& b) { setU32(b, vertexCount, 5000); }, "ends early"},
        {"no vertices", [&](auto& b) { setU32(b, vertexCount, 0); }, "0 vertices"},
        {"a number not finite", [&](auto& b) { setU32(b, vertexCount + 4, 0x7f800000); }, "not finite"},
        {"half a triangle", [&](auto& b) { setU32(b, indexCount, 4); }, "whole triangles"},
        {"an index past the vertices", [&](auto& b) { setU32(b, indexCount + 4, 9); }, "index 9 past"},
        {"bytes after the end", [](auto& b) { b.push_back(1); }, "left over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so one case's damage never reaches the next.
        auto bytes = good;
        c.damage(bytes);
        try {
            decodeMesh(bytes, "meshes/bad.mesh");
            ADD_FAILURE() << "read without complaint";
        } catch (const std::runtime_error& e) {
            // The name is the one handed to decodeMesh, since the bytes come from memory and no
            // such file exists.
            EXPECT_NE(std::strstr(e.what(), "meshes/bad.mesh"), nullptr) << e.what();
            EXPECT_NE(std::strstr(e.what(), c.says), nullptr) << e.what();
        }
    }
}

TEST(MeshFile, ARendererTakesTheShapeAndAMissingOneStopsTheScene) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("morva-meshfile-" + std::to_string(::getpid()));
    fs::create_directories(dir / "meshes");
    const auto bytes = encodeMesh(wedge());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the engine reads the file.
    std::ofstream(dir / "meshes" / "wedge.mesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // This file does exist, so its refusal below has to come from reading it, not from looking it
    // up.
    std::ofstream(dir / "meshes" / "broken.mesh") << "not a mesh at all";
    Engine e;
    e.assets().addRoot(dir);
    e.addService(std::make_unique<Renderer>(e));
    GameObject& o = e.createObject("Wedge");
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    r.setMesh("meshes/wedge.mesh");
    ASSERT_TRUE(r.meshAsset());
    // The largest x, y and z among the wedge's positions.
    EXPECT_EQ(r.localBounds().max, Vec3(2, 1, 3));
    // Two renderers naming one file share its shape.
    MeshRenderer& again = e.createObject("Again").addComponent<MeshRenderer>();
    again.setMesh("meshes/wedge.mesh");
    EXPECT_EQ(again.meshAsset().get(), r.meshAsset().get());
    const struct {
        const char* name;
        const char* says;
    } bad[] = {{"meshes/missing.mesh", "not found"}, {"meshes/broken.mesh", "broken.mesh"},
               {"../outside.mesh", "relative"}, {"teapot", "unknown mesh"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        try {
            // The setter must report a damaged file as std::invalid_argument too. decodeMesh
            // throws std::runtime_error, which this catch would not take.
            r.setMesh(b.name);
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& ex) {
            EXPECT_NE(std::strstr(ex.what(), b.says), nullptr) << ex.what();
        }
        EXPECT_EQ(r.mesh(), "meshes/wedge.mesh") << "a refused name leaves the shape as it was";
    }
    std::ofstream(dir / "Scene.json") << R"({"objects": [{"name": "A", "components": [
        {"type": "MeshRenderer", "mesh": "meshes/missing.mesh"}]}]})";
    // Through a scene file the same refusal arrives as a SceneError, and it must still name the
    // mesh.
    try {
        e.loadSceneNow((dir / "Scene.json").string());
        ADD_FAILURE() << "the scene loaded";
    } catch (const SceneError& ex) {
        EXPECT_NE(std::strstr(ex.what(), "meshes/missing.mesh"), nullptr) << ex.what();
    }
    fs::remove_all(dir);
}
