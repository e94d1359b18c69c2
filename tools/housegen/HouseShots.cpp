// morva-houseshots: photographs every room of the generated house and the
// house from outside, at the lowest and highest quality, with and without
// the darker mode's fog, into a folder of PNGs (offscreen, no window).
//
//   morva-houseshots OUTPUT_FOLDER [SCENE] [WIDTHxHEIGHT] [VIEW,VIEW,...]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace morva;

namespace {

// The name is both the start of the file name and what the VIEW argument selects by, so it must be
// unique: a second view of the same name would overwrite the first one's pictures.
struct View {
    const char* name;
    Vec3 eye;
    float yaw, pitch; // degrees: yaw 0 looks north (+z), 90 east; pitch > 0 looks down
};

constexpr float G = 2.4f, U = 3.9f + 2.4f, C = -3.9f + 2.4f, A = 7.8f + 2.4f;

const View kViews[] = {
    {"hall", {4.8f, G, 6.8f}, -145, 8},
    {"hall_exit_door", {3.0f, G, 6.0f}, 180, 10},
    {"living_room", {6.8f, G, 7.0f}, 125, 10},
    {"living_fireplace", {8.0f, G, 1.2f}, 50, 8},
    {"kitchen", {15.0f, G, 6.8f}, 145, 12},
    {"library", {5.0f, G, 9.0f}, -40, 8},
    {"stair_hall", {11.3f, G, 8.6f}, -30, 12},
    {"stairs_up", {7.0f, G, 8.4f}, 0, -18},
    {"bathroom", {14.9f, G, 8.6f}, -40, 15},
    {"sauna", {15.0f, G, 12.6f}, -55, 15},
    {"dining_room", {16.2f, G, 8.7f}, 40, 10},
    {"garage", {23.0f, G, 9.2f}, 140, 14},
    {"bedroom1", {1.0f, U, 1.0f}, 55, 14},
    {"bedroom2", {8.0f, U, 6.5f}, 125, 12},
    {"bedroom3", {21.4f, U, 6.4f}, -130, 12},
    {"corridor", {0.8f, U, 8.25f}, 90, 8},
    {"storeroom", {5.5f, U, 10.0f}, -40, 12},
    {"vent_duct", {5.8f, 3.9f + 1.1f, 15.3f}, -90, 4},
    {"landing", {6.6f, U, 15.4f}, 130, 14},
    {"wardrobe_room", {12.6f, U, 10.0f}, 50, 10},
    {"attic", {11.0f, A, 15.2f}, -150, 10},
    {"attic_spider", {15.0f, A, 8.0f}, 60, 8},
    {"cellar_hall", {11.3f, C, 7.3f}, -125, 10},
    {"prison_cell", {5.3f, C, 15.3f}, -145, 12},
    {"cellar_stairs", {11.4f, C, 8.6f}, -20, 5},
    {"boiler_room", {12.8f, C, 7.3f}, 130, 12},
    {"cellar_store", {21.2f, C, 8.8f}, -60, 10},
    {"tunnel", {19.0f, C, 17.0f}, 0, 5},
    {"outside_front", {9.0f, 3.5f, -13.0f}, 20, 4},
    {"outside_garage", {34.0f, 3.0f, -9.0f}, -40, 4},
    {"backyard", {30.0f, 4.5f, 38.0f}, -135, 10},
    {"house_aerial", {-10.0f, 22.0f, -14.0f}, 42, 32},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: morva-houseshots OUTPUT_FOLDER [SCENE] [WIDTHxHEIGHT] [VIEW,VIEW,...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string scene = argc > 2 ? argv[2] : "assets/scenes/house/HouseComplete.json";
    int w = 640, h = 360;
    // Both numbers must parse: "640" alone gives 1 and is refused, while a missing argument keeps
    // 640x360.
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "morva-houseshots: size must be WIDTHxHEIGHT\n");
        return 2;
    }
    // The commas at both ends make the search match whole names: ",hall," is not found in
    // ",hall_exit_door,". Without the argument the string stays empty, which selects every view.
    const std::string only = argc > 4 ? "," + std::string(argv[4]) + "," : "";
    std::filesystem::create_directories(out);
    Engine engine;
    engine.assets() = Assets::standard(argv[0]);
    engine.setScreenSize(w, h);
    // The engine takes ownership; the reference is kept for the quality, fog and screenshot calls
    // below.
    Renderer& renderer = engine.addService(std::make_unique<Renderer>(engine));
    try {
        engine.loadSceneNow(scene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morva-houseshots: %s\n", e.what());
        return 1;
    }
    GameObject& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    Camera& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 70;
    // Several eyes stand close to walls and furniture, which a larger near distance would cut
    // open.
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 60;
    // The one step of game time in the program, taken after the scene and camera exist. The loop
    // below moves only the camera and changes render settings.
    engine.frame(0.02f);
    int failed = 0;
    for (const View& v : kViews) {
        if (!only.empty() && only.find("," + std::string(v.name) + ",") == std::string::npos) continue;
        cam.transform().setLocalPosition(v.eye);
        cam.transform().setLocalRotation(quatFromEuler({v.pitch, v.yaw, 0}));
        // Six pictures for each view: hall_q0.png, hall_q0_fog.png, and so on up to
        // hall_q2_fog.png.
        for (int quality : {0, 1, 2})
            for (bool fog : {false, true}) {
                renderer.setQualityLevel(quality);
                renderer.setFog(fog);
                const std::string file =
                    (out / (std::string(v.name) + "_q" + std::to_string(quality) + (fog ? "_fog" : "") + ".png"))
                        .string();
                // A failed picture is reported and counted, but the remaining ones are still
                // taken; the count decides the exit status at the end.
                if (!renderer.screenshot(file)) {
                    std::fprintf(stderr, "morva-houseshots: %s: %s\n", file.c_str(), renderer.lastError().c_str());
                    ++failed;
                }
            }
        // Read after the last of the six pictures, when quality is 2 and the fog is on.
        const RenderStats& s = renderer.stats();
        std::printf("%-18s draw calls %4d  objects %4d drawn %4d culled  lights %d\n", v.name, s.drawCalls,
                    s.objectsDrawn, s.objectsCulled, s.lights);
    }
    return failed ? 1 : 0;
}
