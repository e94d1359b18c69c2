/*
 * Builds the whole house in memory as one JSON document and leaves loading and drawing it to the
 * caller. Small lambdas stack up: one makes a mesh component, one wraps it in an object and
 * appends it to the shared object list, and the wall helpers cut each room span into boxes around
 * its opening. Storeys, stairs, lamps, moon, camera and dust are then appended in a fixed order.
 * That order matters, since all random draws come from one generator and most names take their
 * number from one running counter.
 */
#pragma once
// A greybox two-storey house of about the game's size, as a scene file: rooms
// on a grid with doorways and windows, floors, ceilings, furniture, stairs,
// a few dim lamps, moonlight, the player's torch and dust in the air. Used to
// time frames and to look at the house's lighting in the window.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Random.h"

namespace morva::renderbench {

using nlohmann::json;

struct HouseOptions {
    // Ends up only in the render block and draws no random numbers, so scenes with and without fog
    // have identical objects and can be compared fairly.
    bool fog = true;
    // Decides where each table stands, with its chairs and ball, and how bright each lamp is.
    // Everything else is at fixed coordinates, so the object count does not depend on it.
    unsigned seed = 11;
};

// Keeps no state between calls: the generator, counter and object list are local, so equal options
// give an equal scene within one build.
inline json makeHouseScene(const HouseOptions& opt = {}) {
    // One stream serves furniture first and lamps last. An extra draw anywhere shifts all values
    // after it, which changes the scene being timed.
    Random rng(opt.seed);
    auto uni = [&](float a, float b) { return rng.range(a, b); };
    json objects = json::array();
    // Shared by boxes and lamps, so numbered names stay unique over the whole scene, not per kind
    // of object.
    int counter = 0;

    // A null or empty texture leaves out both texture keys, and tile then has no effect; otherwise
    // tile is the repeat on both axes.
    auto renderer = [](const char* mesh, const char* texture, json color, float tile) {
        json r{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color}};
        if (texture && *texture) {
            r["mainTexture"] = texture;
            r["textureScale"] = {tile, tile};
        }
        return r;
    };
    // Position is the centre and scale the full size, so callers lift a piece by half its height
    // to stand it on a floor. The explicit json::array keeps a single component wrapped in a list.
    auto box = [&](const std::string& name, float x, float y, float z, float sx, float sy, float sz, json r,
                   float yaw = 0) {
        json o{{"name", name + "_" + std::to_string(counter++)},
               {"position", {x, y, z}},
               {"scale", {sx, sy, sz}},
               {"components", json::array({r})}};
        // Rotation is written only when there is a turn about the vertical axis, in degrees.
        if (yaw != 0) o["rotation"] = {0, yaw, 0};
        objects.push_back(o);
    };

    // Dusty, greyed colours over the generated textures.
    const json wallTint{0.62, 0.57, 0.5}, floorTint{0.58, 0.5, 0.42}, ceilTint{0.55, 0.54, 0.5},
        woodTint{0.5, 0.42, 0.34}, clothTint{0.45, 0.4, 0.38};
    auto wall = [&](float x, float y, float z, float sx, float sy, float sz) {
        box("Wall", x, y, z, sx, sy, sz, renderer("box", "textures/wallpaper.png", wallTint, 0.6f));
    };

    const float W = 20, D = 14, T = 0.25f, H = 3.6f, slab = 0.3f;
    // Four by three rooms give rw = 5 and rd = 14 / 3, about 4.67. Both must stay wider than the
    // door and window widths, or the wall pieces beside an opening vanish.
    const int nx = 4, nz = 3;
    const float rw = W / nx, rd = D / nz;
    const float doorW = 1.3f, doorH = 3.0f, sill = 1.2f, winTop = 3.0f, winW = 1.4f;

    // A wall along one axis from a to b at the given cross coordinate, with a
    // doorway or a window in the middle of each room span.
    auto wallRun = [&](bool alongX, float cross, float base, float from, float to, bool window) {
        // For a door in a span from 0 to 5, mid is 2.5 and half 0.65, so the opening runs from
        // 1.85 to 3.15. Storey height comes in through base, while bottom and top are measured
        // from that floor.
        const float mid = 0.5f * (from + to), half = 0.5f * (window ? winW : doorW);
        const float bottom = window ? sill : 0, top = window ? winTop : doorH;
        auto piece = [&](float a, float b, float y0, float y1) {
            const float c = 0.5f * (a + b), len = b - a, cy = base + 0.5f * (y0 + y1), hgt = y1 - y0;
            // Drops empty pieces. A doorway has bottom = 0, so its sill piece has no height and is
            // skipped here without a separate case.
            if (len <= 0.01f || hgt <= 0.01f) return;
            if (alongX) wall(c, cy, cross, len, hgt, T);
            else wall(cross, cy, c, T, hgt, len);
        };
        // Two full-height sides, then the strip above the opening from top to H, then the sill
        // below it. For a window these last two span 3.0 to 3.6 and 0 to 1.2.
        piece(from, mid - half, 0, H);
        piece(mid + half, to, 0, H);
        piece(mid - half, mid + half, top, H);
        piece(mid - half, mid + half, 0, bottom);
        if (window) {
            json glass = renderer("quad", "textures/glass.png", {0.55, 0.6, 0.65, 0.35}, 1);
            glass["shader"] = "transparent";
            const float gy = base + 0.5f * (bottom + top);
            // The pane keeps its width on its own x axis and is turned 90 degrees to lie along z,
            // instead of swapping its sizes as the wall boxes do.
            if (alongX) box("Glass", mid, gy, cross, winW, top - bottom, 1, glass);
            else box("Glass", cross, gy, mid, winW, top - bottom, 1, glass, 90);
        }
    };

    for (int storey = 0; storey < 2; ++storey) {
        // Walking height of the storey: 0, then 3.9. Floor slabs are centred half a slab lower so
        // that their tops meet it.
        const float base = static_cast<float>(storey) * (H + slab);
        // Floors and ceilings per room, so each room can be culled on its own.
        for (int i = 0; i < nx; ++i)
            for (int k = 0; k < nz; ++k) {
                const float cx = (static_cast<float>(i) + 0.5f) * rw, cz = (static_cast<float>(k) + 0.5f) * rd;
                // The west middle room upstairs gets no floor slab. The furniture loop repeats
                // this test and the stairs use the same room's coordinates, so all three must
                // change together.
                const bool stairwell = storey == 1 && i == 0 && k == 1;
                if (!stairwell)
                    box("Floor", cx, base - slab * 0.5f, cz, rw, slab, rd,
                        renderer("box", "textures/wood_floor.png", floorTint, 0.5f));
                // Centred a quarter slab above H and half a slab thick, so its underside is level
                // with the wall tops. Upstairs it is also the only roof.
                box("Ceiling", cx, base + H + slab * 0.25f, cz, rw, slab * 0.5f, rd,
                    renderer("box", "textures/plaster_ceiling.png", ceilTint, 0.4f));
            }
        // Walls: the outer ones with windows, the inner ones with doorways.
        for (int k = 0; k <= nz; ++k)
            for (int i = 0; i < nx; ++i)
                wallRun(true, static_cast<float>(k) * rd, base, static_cast<float>(i) * rw,
                        static_cast<float>(i + 1) * rw, k == 0 || k == nz);
        for (int i = 0; i <= nx; ++i)
            for (int k = 0; k < nz; ++k)
                wallRun(false, static_cast<float>(i) * rw, base, static_cast<float>(k) * rd,
                        static_cast<float>(k + 1) * rd, i == 0 || i == nx);

        // Furniture: a table with chairs, a bed or a sofa, shelves, a lamp shade, clutter.
        for (int i = 0; i < nx; ++i)
            for (int k = 0; k < nz; ++k) {
                // Skipped before any draw, so the stairwell room uses up no random numbers.
                if (storey == 1 && i == 0 && k == 1) continue;
                const float x0 = static_cast<float>(i) * rw, z0 = static_cast<float>(k) * rd;
                // The middle 30 percent of the room, 1.75 to 3.25 m from its west side. The two
                // draws are separate declarators, so x is always drawn before z.
                const float tx = x0 + rw * uni(0.35f, 0.65f), tz = z0 + rd * uni(0.35f, 0.65f);
                const json wood = renderer("box", "textures/dark_wood.png", woodTint, 1);
                box("TableTop", tx, base + 0.78f, tz, 1.6f, 0.06f, 0.9f, wood);
                // The two low bits of l pick the x and z side, so 0 to 3 visit the four corners.
                for (int l = 0; l < 4; ++l)
                    box("TableLeg", tx + (l & 1 ? 0.72f : -0.72f), base + 0.38f, tz + (l & 2 ? 0.38f : -0.38f), 0.07f,
                        0.76f, 0.07f, wood);
                // The sign of side mirrors the chair across the table; the back sits at 1.2 times
                // the seat's distance, on the side away from the table.
                for (int c = 0; c < 2; ++c) {
                    const float side = c ? 0.75f : -0.75f;
                    box("ChairSeat", tx + side * 0.4f, base + 0.45f, tz + side, 0.45f, 0.05f, 0.45f, wood);
                    box("ChairBack", tx + side * 0.4f, base + 0.75f, tz + side * 1.2f, 0.45f, 0.6f, 0.05f, wood);
                }
                // A checkerboard that also flips between storeys: rooms sharing a wall differ, and
                // so do rooms above one another.
                if ((i + k + storey) % 2 == 0) {
                    box("Bed", x0 + 1.2f, base + 0.3f, z0 + rd - 1.4f, 1.6f, 0.6f, 2.2f,
                        renderer("box", "textures/fabric.png", clothTint, 1));
                    box("Pillow", x0 + 1.2f, base + 0.7f, z0 + rd - 0.6f, 1.2f, 0.2f, 0.4f,
                        renderer("capsule", "", json{0.6, 0.58, 0.54}, 1), 0);
                } else {
                    box("Shelf", x0 + rw - 0.4f, base + 1.1f, z0 + 1.5f, 0.5f, 2.2f, 1.6f, wood);
                    for (int b = 0; b < 5; ++b)
                        box("Jar", x0 + rw - 0.4f, base + 0.55f + 0.5f * static_cast<float>(b % 3),
                            z0 + 0.9f + 0.28f * static_cast<float>(b), 0.16f, 0.12f, 0.16f,
                            renderer("cylinder", "", json{0.4, 0.45, 0.38}, 1));
                }
                box("Bucket", x0 + 0.6f, base + 0.2f, z0 + 0.6f, 0.35f, 0.2f, 0.35f,
                    renderer("cylinder", "textures/metal.png", json{0.45, 0.45, 0.45}, 1));
                // Placed from the table's centre so it follows the random position: the table top
                // ends at 0.81, and a ball 0.18 across centred at 0.9 starts there.
                box("Ball", tx + 0.3f, base + 0.9f, tz - 0.1f, 0.18f, 0.18f, 0.18f,
                    renderer("sphere", "", json{0.55, 0.2, 0.15}, 1));
            }
    }
    // Stairs up through the well in the west middle room.
    for (int s = 0; s < 13; ++s) {
        // Thirteen rises of 0.3 add up to 3.9, so the top of the last step is level with the upper
        // floor.
        const float step = (H + slab) / 13.0f;
        box("Step", 0.9f, (static_cast<float>(s) + 0.5f) * step, rd + 0.6f + 0.3f * static_cast<float>(s), 1.4f, step,
            0.3f, renderer("box", "textures/dark_wood.png", woodTint, 1));
    }
    // Ground and garden around the house.
    box("Ground", W * 0.5f, -0.36f, D * 0.5f, 80, 0.1f, 80,
        renderer("box", "textures/grass.png", json{0.3, 0.33, 0.28}, 0.25f));

    // Lamps: dim bulbs in about half of the rooms.
    for (int storey = 0; storey < 2; ++storey)
        for (int i = 0; i < nx; ++i)
            for (int k = 0; k < nz; ++k) {
                // Since i * 3 has the parity of i, this is the checkerboard of the beds: six lamps
                // on each storey, with the stairwell room upstairs lit too.
                if ((i * 3 + k + storey) % 2) continue;
                const float base = static_cast<float>(storey) * (H + slab);
                objects.push_back(
                    {{"name", "Lamp_" + std::to_string(counter++)},
                     {"position",
                      {(static_cast<float>(i) + 0.5f) * rw, base + 3.0f, (static_cast<float>(k) + 0.5f) * rd}},
                     {"components", json::array({{{"type", "Light"},
                                                  {"lightType", "point"},
                                                  {"color", {1.0, 0.78, 0.5}},
                                                  {"intensity", uni(0.7f, 1.2f)},
                                                  {"range", 6.5}}})}});
                // Unlit, so the bulb looks bright whatever light reaches it; it hangs 0.25 m above
                // the point light.
                box("Bulb", (static_cast<float>(i) + 0.5f) * rw, base + 3.25f, (static_cast<float>(k) + 0.5f) * rd,
                    0.14f, 0.14f, 0.14f,
                    json{{"type", "MeshRenderer"},
                         {"mesh", "sphere"},
                         {"shader", "unlit"},
                         {"color", {1.0, 0.85, 0.6}}});
            }
    objects.push_back({{"name", "Moon"},
                       {"rotation", {35, -30, 0}},
                       {"components", json::array({{{"type", "Light"},
                                                    {"lightType", "directional"},
                                                    {"color", {0.55, 0.62, 0.8}},
                                                    {"intensity", 0.12}}})}});

    // The player: a camera in the south-east room looking west through a row of doorways, with a torch.
    json torch{{"type", "Light"}, {"lightType", "spot"}, {"color", {1.0, 0.93, 0.8}}, {"intensity", 2.2}, {"range", 14},
               {"spotAngle", 55}, {"shadows", true}};
    // Torch and camera are components of one object, so the beam turns with the view. With yaw 0
    // facing +z, -84 drifts about 0.1 m in z per metre west: from z 1.9 it meets the first inner
    // wall, 4 m away, near 2.32, close to the doorway's centre at 2.33.
    objects.push_back(
        {{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"position", {W - 1.0f, 1.7f, 1.9f}},
         {"rotation", {4, -84, 0}},
         {"components",
          json::array(
              {{{"type", "Camera"}, {"fieldOfView", 60}, {"nearClipPlane", 0.1}, {"farClipPlane", 60}}, torch})}});
    // Dust in the torch beam: pale motes that fade out as they drift.
    objects.push_back({{"name", "Dust"},
                       {"position", {W - 3.0f, 1.6f, 2.2f}},
                       {"rotation", {-80, 0, 0}},
                       {"components", json::array({{{"type", "ParticleSystem"},
                                                    {"rate", 40},
                                                    {"lifetime", 6},
                                                    {"startSpeed", 0.08},
                                                    {"spreadAngle", 80},
                                                    {"shapeRadius", 1.5},
                                                    {"startSize", 0.02},
                                                    {"startColor", {0.8, 0.76, 0.68, 0.3}},
                                                    {"colorOverLifetime", true},
                                                    {"endColor", {0.6, 0.58, 0.55, 0}},
                                                    {"maxParticles", 400}}})}});

    // Turning fog off changes only the flag; its colour, mode and density are written either way.
    json render{{"fog", opt.fog},
                {"fogColor", {0.07, 0.068, 0.065}},
                {"fogMode", "exponentialSquared"},
                {"fogDensity", 0.07},
                {"ambientLight", {0.055, 0.052, 0.05}},
                {"skyColor", {0.02, 0.025, 0.04}},
                {"vignette", 0.45},
                {"grain", 0.05}};
    return {{"name", "HouseGreybox"}, {"render", render}, {"objects", objects}};
}

} // namespace morva::renderbench
