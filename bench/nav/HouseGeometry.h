#pragma once
// A two-storey house of about the game's size, for timing: a garden of small
// ground triangles, rooms on a grid with doorways, furniture, a staircase and
// an upper floor with its stairwell.
#include <random>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/TiledNavMesh.h"

namespace morva::navbench {

struct House {
    NavGeometry geometry;
    std::vector<Vec3> doorways;      // centre of every doorway at floor height
    std::vector<bool> doorwayAlongX; // the wall it sits in runs along x
};

inline House makeHouse() {
    House h;
    NavGeometry& g = h.geometry;
    const Mat4 id(1);
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };

    // Garden: 44 x 36 m of 1 m quads with a slight unevenness.
    for (int z = -10; z < 26; ++z)
        for (int x = -10; x < 34; ++x) {
            auto y = [](int xi, int zi) { return 0.02f * static_cast<float>((xi * 7 + zi * 13) % 5) - 0.05f; };
            const bool inside = x >= 0 && x < 24 && z >= 0 && z < 16;
            if (inside) continue;
            const Vec3 a(x, y(x, z), z), b(x + 1, y(x + 1, z), z), c(x + 1, y(x + 1, z + 1), z + 1),
                d(x, y(x, z + 1), z + 1);
            g.addTriangles({a, c, b, a, d, c}, 0);
        }
    const float W = 24, D = 16, wallT = 0.15f, wallH = 2.6f, door = 1.1f;
    const int nx = 4, nz = 3;
    const float rw = W / nx, rd = D / nz;

    auto walls = [&](float base) {
        // Walls running along x at z = k * rd, and along z at x = i * rw, each with a doorway per room.
        for (int k = 0; k <= nz; ++k)
            for (int i = 0; i < nx; ++i) {
                const float z = static_cast<float>(k) * rd, x0 = static_cast<float>(i) * rw, mid = x0 + rw * 0.5f;
                const bool doorway = (k > 0 && k < nz) || (k == 0 && i == 1 && base == 0);
                if (doorway) {
                    const float l = (rw - door) * 0.5f;
                    g.addBox(id, {x0 + l * 0.5f, base + wallH * 0.5f, z}, {l, wallH, wallT}, 0);
                    g.addBox(id, {x0 + rw - l * 0.5f, base + wallH * 0.5f, z}, {l, wallH, wallT}, 0);
                    h.doorways.push_back({mid, base, z});
                    h.doorwayAlongX.push_back(true);
                } else {
                    g.addBox(id, {mid, base + wallH * 0.5f, z}, {rw, wallH, wallT}, 0);
                }
            }
        for (int i = 0; i <= nx; ++i)
            for (int k = 0; k < nz; ++k) {
                const float x = static_cast<float>(i) * rw, z0 = static_cast<float>(k) * rd, mid = z0 + rd * 0.5f;
                const bool doorway = (i > 0 && i < nx) || (i == nx && k == 2 && base == 0);
                if (doorway) {
                    const float l = (rd - door) * 0.5f;
                    g.addBox(id, {x, base + wallH * 0.5f, z0 + l * 0.5f}, {wallT, wallH, l}, 0);
                    g.addBox(id, {x, base + wallH * 0.5f, z0 + rd - l * 0.5f}, {wallT, wallH, l}, 0);
                    h.doorways.push_back({x, base, mid});
                    h.doorwayAlongX.push_back(false);
                } else {
                    g.addBox(id, {x, base + wallH * 0.5f, mid}, {wallT, wallH, rd}, 0);
                }
            }
    };
    auto furniture = [&](float base, bool upstairs) {
        for (int i = 0; i < nx; ++i)
            for (int k = 0; k < nz; ++k) {
                for (int n = 0; n < 5; ++n) {
                    const Vec3 size(uni(0.4f, 1.6f), uni(0.4f, 1.2f), uni(0.4f, 1.6f));
                    // Against the walls, away from the doorways in the middle of each side.
                    const float x0 = static_cast<float>(i) * rw, z0 = static_cast<float>(k) * rd;
                    const bool west = uni(0, 1) < 0.5f, north = uni(0, 1) < 0.5f;
                    const float x =
                        west ? x0 + 0.2f + size.x * 0.5f + uni(0, 1.0f) : x0 + rw - 0.2f - size.x * 0.5f - uni(0, 1.0f);
                    const float z = north ? z0 + rd - 0.2f - size.z * 0.5f - uni(0, 1.0f)
                                          : z0 + 0.2f + size.z * 0.5f + uni(0, 1.0f);
                    if (upstairs && x > 19 && x < 23 && z < 7) continue; // keep the stairwell clear
                    if (!upstairs && x > 19 && x < 23 && z < 7) continue;
                    g.addBox(id, {x, base + size.y * 0.5f, z}, size, 0);
                }
            }
    };

    // Ground floor slab, walls, furniture.
    g.addBox(id, {W * 0.5f, -0.1f, D * 0.5f}, {W, 0.2f, D}, 0);
    walls(0);
    furniture(0, false);
    // Staircase in the south-east room: 17 steps up to 3.0 m going towards -z.
    const int steps = 17;
    for (int s = 0; s < steps; ++s) {
        const float top = 3.0f * static_cast<float>(s + 1) / steps;
        const float z = 6.0f - 0.3f * static_cast<float>(s) - 0.15f;
        g.addBox(id, {21, top * 0.5f, z}, {2, top, 0.3f}, 0);
    }
    // Upper floor slab around the stairwell (x 20..22, z 0.9..6).
    const float y = 2.9f;
    g.addBox(id, {10, y, D * 0.5f}, {20, 0.2f, D}, 0);
    g.addBox(id, {23, y, D * 0.5f}, {2, 0.2f, D}, 0);
    g.addBox(id, {21, y, 11}, {2, 0.2f, 10}, 0);
    g.addBox(id, {21, y, 0.45f}, {2, 0.2f, 0.9f}, 0);
    walls(3.0f);
    furniture(3.0f, true);
    return h;
}

// Shuts every other door of the house: a leaf across the doorway, grown by
// the walker's radius as the service cuts it, so walks must go round.
inline void shutEveryOtherDoor(TiledNavMesh& mesh, const House& h) {
    for (size_t d = 0; d < h.doorways.size(); d += 2) {
        const Vec3 leaf = h.doorwayAlongX[d] ? Vec3(0.65f, 1.0f, 0.025f) : Vec3(0.025f, 1.0f, 0.65f);
        mesh.addOrientedBox(h.doorways[d] + Vec3(0, 1.0f, 0), leaf + Vec3(0.35f, 0, 0.35f), 0.0f);
    }
    mesh.updateAll();
}

} // namespace morva::navbench
