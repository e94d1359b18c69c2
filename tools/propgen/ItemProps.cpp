// The carried items' shapes. Unlike the furniture these keep their real
// size in metres and the item's own frame (base on y = 0, as the item lies on
// the floor), so an item's parts stand at its origin with no scale; parts of
// one colour are one mesh, and shapes several items share (keys, the gun's
// pieces) are made once.
#include "propgen/ItemProps.h"

#include <cmath>

#include "propgen/MeshKit.h"

namespace morva::propgen {

namespace {

constexpr float kPi = 3.14159265f;

glm::mat3 rotX(float deg) {
    const float a = glm::radians(deg), c = std::cos(a), s = std::sin(a);
    return glm::mat3(Vec3(1, 0, 0), Vec3(0, c, s), Vec3(0, -s, c));
}
glm::mat3 rotY(float deg) {
    const float a = glm::radians(deg), c = std::cos(a), s = std::sin(a);
    return glm::mat3(Vec3(c, 0, -s), Vec3(0, 1, 0), Vec3(s, 0, c));
}
glm::mat3 rotZ(float deg) {
    const float a = glm::radians(deg), c = std::cos(a), s = std::sin(a);
    return glm::mat3(Vec3(c, s, 0), Vec3(-s, c, 0), Vec3(0, 0, 1));
}

// Scales, turns and moves what was added to m since `from` (positive scales
// only, so the triangles keep facing out).
void place(MeshData& m, size_t from, Vec3 scale, const glm::mat3& turn, Vec3 offset) {
    for (size_t i = from; i < m.positions.size(); ++i) {
        m.positions[i] = turn * (m.positions[i] * scale) + offset;
        m.normals[i] = glm::normalize(turn * (m.normals[i] / scale));
    }
}

// Turned about the x axis (the profile's y runs along +x from `at`).
void latheX(MeshData& m, const std::vector<Turn>& profile, int segments, Vec3 at) {
    const size_t from = m.positions.size();
    lathe(m, profile, segments);
    place(m, from, Vec3(1), rotZ(-90), at);
}
// Turned about the z axis (the profile's y runs along +z from `at`).
void latheZ(MeshData& m, const std::vector<Turn>& profile, int segments, Vec3 at) {
    const size_t from = m.positions.size();
    lathe(m, profile, segments);
    place(m, from, Vec3(1), rotX(90), at);
}
void latheY(MeshData& m, const std::vector<Turn>& profile, int segments, Vec3 at) {
    const size_t from = m.positions.size();
    lathe(m, profile, segments);
    place(m, from, Vec3(1), glm::mat3(1), at);
}

// An ellipsoid with these half-axes, turned by `turn`.
void blob(MeshData& m, Vec3 centre, Vec3 radii, const glm::mat3& turn = glm::mat3(1), int segments = 10) {
    std::vector<Turn> p;
    for (int i = 0; i <= 6; ++i) {
        const float a = kPi * float(i) / 6;
        p.push_back({std::sin(a), -std::cos(a)});
    }
    const size_t from = m.positions.size();
    lathe(m, p, segments);
    place(m, from, radii, turn, centre);
}

// A box of this size about its centre, edges bevelled by r, turned by `turn`.
void block(MeshData& m, Vec3 centre, Vec3 size, float r, const glm::mat3& turn = glm::mat3(1)) {
    const size_t from = m.positions.size();
    roundedBox(m, -size * 0.5f, size * 0.5f, r, 1);
    place(m, from, Vec3(1), turn, centre);
}

// An outline in x/y (counter-clockwise seen from +z) extruded from z0 to z1.
void slab(MeshData& m, const std::vector<Vec2>& outline, float z0, float z1, float bevel) {
    const size_t from = m.positions.size(), firstIndex = m.indices.size();
    extrude(m, outline, z0, z1, bevel);
    for (size_t i = from; i < m.positions.size(); ++i) {
        Vec3& p = m.positions[i];
        p = {p.x, p.z, p.y};
        Vec3& n = m.normals[i];
        n = {n.x, n.z, n.y};
    }
    // Swapping two axes mirrors the shape: turn its triangles back outward.
    for (size_t t = firstIndex; t < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
}

// A ring lying in x/z round `centre`, of radius R and tube radius r.
void ring(MeshData& m, Vec3 centre, float R, float r, int steps = 14) {
    std::vector<Vec3> pts;
    std::vector<float> radii;
    for (int i = 0; i <= steps + 1; ++i) { // one step past the start, so the joint closes
        const float a = 2 * kPi * float(i) / float(steps);
        pts.push_back(centre + Vec3(R * std::sin(a), 0, R * std::cos(a)));
        radii.push_back(r);
    }
    tubeAlong(m, pts, radii, 6);
}

MeshData done(MeshData m) {
    m.computeBounds();
    return m;
}

// ---- keys: a ring bow and a blade with its bit, both at the safe key's size;
// the other keys scale them across the floor.
MeshData keyBow() {
    MeshData m;
    ring(m, {-0.1529f, 0.0112f, 0}, 0.062f, 0.0125f);
    return done(m);
}
MeshData keyBlade() {
    MeshData m;
    latheX(m, {{0.014f, 0}, {0.018f, 0.006f}, {0.018f, 0.02f}, {0.011f, 0.026f}, {0.0095f, 0.3f}, {0.006f, 0.305f}}, 8,
           {-0.09f, 0.0112f, 0});
    // The bit: two wards stepped down the blade.
    block(m, {0.19f, 0.0112f, 0.034f}, {0.034f, 0.014f, 0.05f}, 0.003f);
    block(m, {0.226f, 0.0112f, 0.026f}, {0.03f, 0.014f, 0.036f}, 0.003f);
    return done(m);
}

// ---- wire cutters: the steel jaws and pivot; the two red grips.
MeshData cuttersHead() {
    MeshData m;
    slab(m, {{0.03f, -0.03f}, {0.13f, -0.024f}, {0.163f, 0.0f}, {0.13f, 0.024f}, {0.03f, 0.03f}}, -0.014f, 0.014f, 0.0f);
    // The slab stands in x/y: lay it flat, its thickness upright.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        m.positions[i] = rotX(90) * m.positions[i] + Vec3(0, 0.028f, 0);
        m.normals[i] = rotX(90) * m.normals[i];
    }
    latheY(m, {{0.016f, 0.008f}, {0.018f, 0.012f}, {0.018f, 0.046f}, {0.012f, 0.05f}}, 8, {0.06f, 0, 0});
    return done(m);
}
MeshData cuttersGrips() {
    MeshData m;
    for (int side = -1; side <= 1; side += 2) {
        const float s = float(side);
        tubeAlong(m,
                  {{0.045f, 0.022f, 0.012f * s},
                   {0.0f, 0.022f, 0.022f * s},
                   {-0.08f, 0.021f, 0.036f * s},
                   {-0.17f, 0.021f, 0.046f * s},
                   {-0.235f, 0.021f, 0.05f * s}},
                  {0.012f, 0.015f, 0.017f, 0.017f, 0.015f}, 8);
    }
    return done(m);
}

// ---- hammer: a turned ash handle; the steel head with its face and claw.
MeshData hammerHandle() {
    MeshData m;
    latheX(m,
           {{0.0f, 0}, {0.026f, 0.004f}, {0.032f, 0.02f}, {0.03f, 0.2f}, {0.024f, 0.45f}, {0.021f, 0.6f},
            {0.02f, 0.612f}},
           10, {-0.322f, 0.035f, 0});
    return done(m);
}
MeshData hammerHead() {
    MeshData m;
    block(m, {0.308f, 0.063f, 0.0f}, {0.07f, 0.075f, 0.1f}, 0.008f);
    latheZ(m, {{0.03f, 0.04f}, {0.034f, 0.05f}, {0.036f, 0.14f}, {0.032f, 0.154f}}, 12, {0.308f, 0.063f, 0});
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.308f + 0.014f * float(side);
        tubeAlong(m, {{x, 0.07f, -0.04f}, {x, 0.066f, -0.09f}, {x, 0.048f, -0.13f}, {x, 0.022f, -0.15f}},
                  {0.016f, 0.013f, 0.009f, 0.005f}, 6);
    }
    return done(m);
}

// ---- vases: a tall one with a narrow neck; a round-bellied jug.
MeshData vaseTall() {
    MeshData m;
    latheY(m,
           {{0.08f, 0}, {0.095f, 0.01f}, {0.09f, 0.03f}, {0.13f, 0.15f}, {0.166f, 0.34f}, {0.15f, 0.46f},
            {0.09f, 0.55f}, {0.06f, 0.6f}, {0.066f, 0.64f}, {0.078f, 0.665f}, {0.065f, 0.672f}, {0.055f, 0.64f}},
           16, {0, 0, 0});
    return done(m);
}
MeshData vaseRound() {
    MeshData m;
    latheY(m,
           {{0.09f, 0}, {0.1f, 0.008f}, {0.16f, 0.07f}, {0.182f, 0.16f}, {0.16f, 0.26f}, {0.11f, 0.33f},
            {0.085f, 0.42f}, {0.095f, 0.52f}, {0.112f, 0.553f}, {0.1f, 0.56f}, {0.088f, 0.53f}},
           16, {0, 0, 0});
    return done(m);
}

// ---- screwdriver: the yellow handle; the steel shaft and flat tip.
MeshData screwdriverHandle() {
    MeshData m;
    latheX(m,
           {{0.0f, 0}, {0.03f, 0.004f}, {0.04f, 0.02f}, {0.042f, 0.05f}, {0.038f, 0.14f}, {0.032f, 0.175f},
            {0.02f, 0.19f}, {0.016f, 0.196f}},
           12, {-0.21f, 0.042f, 0});
    return done(m);
}
MeshData screwdriverShaft() {
    MeshData m;
    latheX(m, {{0.0105f, 0}, {0.0105f, 0.21f}, {0.008f, 0.235f}, {0.003f, 0.252f}}, 8, {-0.028f, 0.042f, 0});
    return done(m);
}

// ---- torch battery: the black body; the copper cap and its nub.
MeshData batteryBody() {
    MeshData m;
    latheX(m, {{0.0f, 0}, {0.056f, 0.002f}, {0.063f, 0.008f}, {0.063f, 0.21f}}, 14, {-0.126f, 0.063f, 0});
    return done(m);
}
MeshData batteryCap() {
    MeshData m;
    latheX(m, {{0.0644f, 0}, {0.0644f, 0.036f}, {0.058f, 0.042f}, {0.02f, 0.042f}, {0.02f, 0.048f}, {0.0f, 0.048f}}, 14,
           {0.084f, 0.063f, 0});
    return done(m);
}

// ---- a cog: rim and web with twelve teeth; the hub is its own dark part.
MeshData cog() {
    MeshData m;
    latheY(m,
           {{0.05f, 0.022f}, {0.135f, 0.022f}, {0.15f, 0.004f}, {0.18f, 0.004f}, {0.182f, 0.08f}, {0.15f, 0.08f},
            {0.135f, 0.062f}, {0.05f, 0.062f}},
           24, {0, 0, 0});
    for (int t = 0; t < 12; ++t) {
        const glm::mat3 turn = rotY(30.0f * float(t));
        block(m, turn * Vec3(0.205f, 0.042f, 0), {0.07f, 0.07f, 0.045f}, 0.008f, turn);
    }
    return done(m);
}
MeshData cogHub() {
    MeshData m;
    latheY(m, {{0.042f, 0}, {0.042f, 0.078f}, {0.034f, 0.087f}, {0.014f, 0.087f}, {0.014f, 0.07f}}, 12, {0, 0, 0});
    return done(m);
}

// ---- melon: the dark rind; the paler stripes running pole to pole.
MeshData melonRind() {
    MeshData m;
    blob(m, {0, 0.196f, 0}, {0.238f, 0.196f, 0.21f}, glm::mat3(1), 16);
    return done(m);
}
MeshData melonStripes() {
    MeshData m;
    for (int s = 0; s < 8; ++s) {
        const float phi = 2 * kPi * (float(s) + 0.5f) / 8;
        std::vector<Vec3> pts;
        std::vector<float> radii;
        for (int i = 1; i < 12; ++i) {
            const float a = kPi * float(i) / 12;
            pts.push_back({0.24f * std::sin(a) * std::cos(phi), 0.196f - 0.198f * std::cos(a),
                           0.212f * std::sin(a) * std::sin(phi)});
            radii.push_back(0.018f * std::sin(a));
        }
        tubeAlong(m, pts, radii, 5);
    }
    return done(m);
}

// ---- teddy: body, head, round ears, arms and legs in one fur.
MeshData teddy() {
    MeshData m;
    blob(m, {0, 0.196f, 0}, {0.15f, 0.178f, 0.124f});
    blob(m, {0, 0.47f, 0}, {0.124f, 0.117f, 0.11f});
    for (int side = -1; side <= 1; side += 2) {
        const float s = float(side);
        blob(m, {0.096f * s, 0.575f, -0.01f}, {0.045f, 0.045f, 0.024f});
        blob(m, {0.15f * s, 0.25f, 0.03f}, {0.048f, 0.1f, 0.05f}, rotZ(35.0f * s));
        blob(m, {0.085f * s, 0.06f, 0.07f}, {0.055f, 0.05f, 0.085f});
    }
    return done(m);
}
MeshData teddyMuzzle() {
    MeshData m;
    blob(m, {0, 0.455f, 0.1f}, {0.045f, 0.036f, 0.034f});
    for (int side = -1; side <= 1; side += 2) { // the paw pads
        const float s = float(side);
        blob(m, {0.085f * s, 0.06f, 0.152f}, {0.035f, 0.032f, 0.008f});
    }
    return done(m);
}

// ---- crossbow: the wooden stock; the bow with its string; the trigger block.
MeshData crossbowStock() {
    MeshData m;
    slab(m, {{-0.504f, 0.03f}, {-0.3f, 0.06f}, {0.364f, 0.085f}, {0.364f, 0.112f}, {-0.504f, 0.112f}}, -0.04f, 0.04f,
         0.008f);
    block(m, {0.12f, 0.05f, 0}, {0.05f, 0.06f, 0.04f}, 0.01f, rotZ(-20)); // the trigger guard's grip
    return done(m);
}
MeshData crossbowBow() {
    MeshData m;
    std::vector<Vec3> pts;
    std::vector<float> radii;
    for (int i = 0; i <= 10; ++i) {
        const float t = float(i) / 10 * 2 - 1; // -1..1 across
        pts.push_back({0.385f - 0.05f * t * t, 0.075f, 0.43f * t});
        radii.push_back(0.026f - 0.012f * std::abs(t));
    }
    tubeAlong(m, pts, radii, 8);
    tubeAlong(m, {{0.335f, 0.075f, -0.425f}, {0.335f, 0.075f, 0.0f}, {0.335f, 0.075f, 0.425f}}, {0.004f, 0.004f, 0.004f},
              4);
    return done(m);
}

// ---- the old shotgun and its three pieces: each made about its own centre.
MeshData gunStock() {
    MeshData m;
    slab(m, {{-0.28f, -0.07f}, {0.28f, -0.02f}, {0.28f, 0.045f}, {0.1f, 0.07f}, {-0.28f, 0.07f}}, -0.05f, 0.05f, 0.012f);
    return done(m);
}
MeshData gunBarrels() {
    MeshData m;
    for (int side = -1; side <= 1; side += 2)
        latheX(m, {{0.034f, 0}, {0.034f, 0.9f}, {0.03f, 1.06f}, {0.032f, 1.12f}, {0.024f, 1.12f}}, 10,
               {-0.56f, 0.0f, 0.031f * float(side)});
    block(m, {0, 0.03f, 0}, {1.1f, 0.012f, 0.012f}, 0.003f); // the rib between them
    return done(m);
}
MeshData gunAction() {
    MeshData m;
    block(m, {0, 0, 0}, {0.224f, 0.098f, 0.098f}, 0.02f);
    tubeAlong(m, {{-0.02f, -0.045f, 0}, {0.0f, -0.075f, 0}, {0.04f, -0.08f, 0}, {0.06f, -0.05f, 0}},
              {0.006f, 0.006f, 0.006f, 0.006f}, 5); // trigger guard
    return done(m);
}

// ---- car key: the plastic fob; the blade; the key ring.
MeshData carKeyFob() {
    MeshData m;
    const size_t from = m.positions.size();
    roundedBox(m, {-0.07f, 0.0014f, -0.049f}, {0.07f, 0.0434f, 0.049f}, 0.018f, 3);
    place(m, from, Vec3(1), glm::mat3(1), {-0.098f, 0, 0});
    return done(m);
}
MeshData carKeyBlade() {
    MeshData m;
    slab(m, {{-0.028f, -0.02f}, {0.18f, -0.02f}, {0.196f, -0.005f}, {0.196f, 0.02f}, {-0.028f, 0.02f}}, -0.01f, 0.01f,
         0.002f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        m.positions[i] = rotX(90) * m.positions[i] + Vec3(0, 0.014f, 0);
        m.normals[i] = rotX(90) * m.normals[i];
    }
    return done(m);
}
MeshData carKeyRing() {
    MeshData m;
    ring(m, {-0.21f, 0.006f, 0}, 0.05f, 0.005f, 16);
    return done(m);
}

// ---- engine parts and tools.
MeshData cylinderHead() {
    MeshData m;
    block(m, {0, 0.07f, 0}, {0.728f, 0.14f, 0.42f}, 0.015f);
    for (int f = 0; f < 5; ++f) // the cooling fins along its sides
        block(m, {-0.3f + 0.15f * float(f), 0.1f, 0}, {0.03f, 0.12f, 0.44f}, 0.006f);
    block(m, {0, 0.15f, 0}, {0.7f, 0.02f, 0.3f}, 0.006f);
    return done(m);
}
MeshData plugWell() {
    MeshData m;
    latheY(m, {{0.042f, 0.154f}, {0.046f, 0.165f}, {0.046f, 0.196f}, {0.028f, 0.2f}, {0.028f, 0.19f}}, 10, {0, 0, 0});
    return done(m);
}
MeshData batteryTerminal() {
    MeshData m;
    latheY(m, {{0.028f, 0.364f}, {0.028f, 0.37f}, {0.022f, 0.376f}, {0.018f, 0.406f}, {0.0f, 0.408f}}, 10, {0, 0, 0});
    return done(m);
}
MeshData carBatteryCase() {
    MeshData m;
    block(m, {0, 0.175f, 0}, {0.504f, 0.35f, 0.336f}, 0.012f);
    block(m, {0, 0.357f, 0}, {0.48f, 0.014f, 0.3f}, 0.005f); // the lid
    tubeAlong(m, {{-0.12f, 0.364f, 0}, {-0.08f, 0.41f, 0}, {0.08f, 0.41f, 0}, {0.12f, 0.364f, 0}},
              {0.008f, 0.008f, 0.008f, 0.008f}, 5); // the carrying strap
    return done(m);
}
MeshData gasCan() {
    MeshData m;
    block(m, {0, 0.28f, 0}, {0.42f, 0.56f, 0.196f}, 0.03f);
    // The pressed cross on each side.
    for (int side = -1; side <= 1; side += 2)
        for (int d = -1; d <= 1; d += 2)
            block(m, {0, 0.27f, 0.1f * float(side)}, {0.44f, 0.03f, 0.012f}, 0.004f, rotZ(50.0f * float(d)));
    // Three-bar handle on top.
    block(m, {-0.028f, 0.6f, 0}, {0.252f, 0.03f, 0.05f}, 0.012f);
    for (int i = -1; i <= 1; ++i) block(m, {-0.028f + 0.1f * float(i), 0.575f, 0}, {0.022f, 0.04f, 0.04f}, 0.006f);
    return done(m);
}
MeshData gasCanCap() {
    MeshData m;
    latheY(m, {{0.03f, 0.56f}, {0.03f, 0.62f}, {0.034f, 0.625f}, {0.034f, 0.66f}, {0.028f, 0.672f}}, 10,
           {0.154f, 0, 0});
    return done(m);
}
MeshData wrench() {
    MeshData m;
    block(m, {0, 0.02f, 0}, {0.5f, 0.02f, 0.045f}, 0.006f);
    // Open jaws at the far end, a ring at the near one.
    for (int side = -1; side <= 1; side += 2) {
        const float s = float(side);
        tubeAlong(m, {{0.24f, 0.02f, 0.0f}, {0.27f, 0.02f, 0.045f * s}, {0.31f, 0.02f, 0.05f * s}, {0.33f, 0.02f, 0.028f * s}},
                  {0.018f, 0.018f, 0.016f, 0.014f}, 6);
    }
    ring(m, {-0.26f, 0.02f, 0}, 0.034f, 0.013f, 12);
    return done(m);
}
MeshData sparkPlugInsulator() {
    MeshData m;
    latheX(m, {{0.0f, 0}, {0.012f, 0.002f}, {0.014f, 0.02f}, {0.022f, 0.04f}, {0.026f, 0.1f}, {0.028f, 0.154f}}, 10,
           {-0.077f, 0.042f, 0});
    return done(m);
}
MeshData sparkPlugBody() {
    MeshData m;
    latheX(m, {{0.035f, 0}, {0.035f, 0.03f}, {0.022f, 0.036f}, {0.02f, 0.07f}, {0.008f, 0.072f}, {0.006f, 0.082f}}, 6,
           {0.077f, 0.042f, 0});
    return done(m);
}
MeshData ham() {
    MeshData m;
    blob(m, {-0.02f, 0.084f, 0}, {0.2f, 0.08f, 0.15f});
    blob(m, {0.14f, 0.08f, 0}, {0.09f, 0.055f, 0.07f});
    return done(m);
}
MeshData bone() {
    MeshData m;
    latheX(m, {{0.0f, 0}, {0.026f, 0.004f}, {0.03f, 0.02f}, {0.016f, 0.05f}, {0.014f, 0.1f}, {0.0f, 0.104f}}, 8,
           {0.2f, 0.084f, 0});
    blob(m, {0.3f, 0.084f, 0.012f}, {0.02f, 0.02f, 0.02f});
    blob(m, {0.3f, 0.084f, -0.012f}, {0.02f, 0.02f, 0.02f});
    return done(m);
}

// ---- a book's cover: two boards and a rounded spine.
MeshData bookCover() {
    MeshData m;
    block(m, {0.006f, 0.011f, 0}, {0.352f, 0.009f, 0.504f}, 0.003f);
    block(m, {0.006f, 0.101f, 0}, {0.352f, 0.009f, 0.504f}, 0.003f);
    latheZ(m, {{0.0f, 0}, {0.049f, 0.002f}, {0.049f, 0.5f}, {0.0f, 0.504f}}, 10, {-0.165f, 0.056f, -0.252f});
    return done(m);
}

// ---- pepper spray: the orange can; the black cap and nozzle.
MeshData sprayCan() {
    MeshData m;
    latheY(m, {{0.045f, 0}, {0.049f, 0.006f}, {0.049f, 0.28f}, {0.04f, 0.3f}, {0.02f, 0.31f}}, 14, {0, 0, 0});
    return done(m);
}
MeshData sprayCap() {
    MeshData m;
    latheY(m, {{0.035f, 0.3f}, {0.035f, 0.36f}, {0.03f, 0.371f}, {0.0f, 0.372f}}, 12, {0, 0, 0});
    block(m, {0, 0.345f, 0.034f}, {0.012f, 0.012f, 0.012f}, 0.003f);
    return done(m);
}

// ---- remote control: the rounded black case; its buttons.
MeshData remoteCase() {
    MeshData m;
    roundedBox(m, {-0.056f, 0, -0.14f}, {0.056f, 0.042f, 0.14f}, 0.014f, 2);
    return done(m);
}
MeshData remoteButtons() {
    MeshData m;
    for (int r = 0; r < 4; ++r)
        for (int c = -1; c <= 1; ++c)
            block(m, {0.026f * float(c), 0.044f, -0.09f + 0.03f * float(r)}, {0.016f, 0.006f, 0.016f}, 0.003f);
    return done(m);
}

// ---- bird seed: a plump paper sack, its top folded over.
MeshData seedSack() {
    MeshData m;
    roundedBox(m, {-0.154f, 0, -0.091f}, {0.154f, 0.38f, 0.091f}, 0.05f, 3);
    return done(m);
}
MeshData seedSackFold() {
    MeshData m;
    roundedBox(m, {-0.14f, 0.37f, -0.04f}, {0.14f, 0.434f, 0.04f}, 0.012f, 2);
    return done(m);
}

// ---- the freeze trap: a ridged disc; its frosted core.
MeshData trapDisc() {
    MeshData m;
    latheY(m,
           {{0.3f, 0}, {0.322f, 0.01f}, {0.322f, 0.07f}, {0.3f, 0.08f}, {0.28f, 0.07f}, {0.26f, 0.1f}, {0.12f, 0.1f},
            {0.1f, 0.112f}},
           20, {0, 0, 0});
    return done(m);
}
MeshData trapCore() {
    MeshData m;
    latheY(m, {{0.084f, 0.084f}, {0.084f, 0.15f}, {0.06f, 0.168f}, {0.0f, 0.17f}}, 8, {0, 0, 0});
    return done(m);
}

// ---- a dart: the wooden shaft; two crossed red vanes; the steel point.
MeshData dartShaft() {
    MeshData m;
    latheX(m, {{0.0f, 0}, {0.013f, 0.004f}, {0.014f, 0.02f}, {0.014f, 0.504f}}, 8, {-0.252f, 0.021f, 0});
    return done(m);
}
MeshData dartVanes() {
    MeshData m;
    for (int v = 0; v < 2; ++v) {
        const glm::mat3 turn = rotX(45.0f + 90.0f * float(v));
        const size_t from = m.positions.size();
        slab(m, {{-0.266f, -0.035f}, {-0.2f, -0.012f}, {-0.18f, 0.0f}, {-0.2f, 0.012f}, {-0.266f, 0.035f}}, -0.0015f,
             0.0015f, 0.0f);
        for (size_t i = from; i < m.positions.size(); ++i) {
            m.positions[i] = turn * m.positions[i] + Vec3(0, 0.021f, 0);
            m.normals[i] = turn * m.normals[i];
        }
    }
    return done(m);
}
MeshData dartPoint() {
    MeshData m;
    latheX(m, {{0.011f, 0}, {0.011f, 0.02f}, {0.007f, 0.03f}, {0.0f, 0.07f}}, 8, {0.245f, 0.021f, 0});
    return done(m);
}

// ---- a shotgun shell: the red paper tube; the brass head.
MeshData shellTube() {
    MeshData m;
    latheX(m, {{0.033f, 0}, {0.035f, 0.005f}, {0.035f, 0.135f}, {0.03f, 0.14f}, {0.0f, 0.14f}}, 12,
           {-0.065f, 0.035f, 0});
    return done(m);
}
MeshData shellHead() {
    MeshData m;
    latheX(m, {{0.0f, 0}, {0.01f, 0}, {0.01f, 0.002f}, {0.0364f, 0.003f}, {0.0364f, 0.012f}, {0.036f, 0.028f}}, 12,
           {-0.091f, 0.035f, 0});
    return done(m);
}

} // namespace

const std::vector<PropMesh>& itemMeshes() {
    static const std::vector<PropMesh> list = {
        {"item_key_bow", "a key's ring bow (the safe key's size)", keyBow},
        {"item_key_blade", "a key's blade with its stepped bit", keyBlade},
        {"item_cutters_head", "the wire cutters' steel jaws and pivot", cuttersHead},
        {"item_cutters_grips", "the wire cutters' two grips", cuttersGrips},
        {"item_hammer_handle", "a hammer's turned handle", hammerHandle},
        {"item_hammer_head", "a hammer's head with its face and claw", hammerHead},
        {"item_vase_tall", "a tall vase with a narrow neck", vaseTall},
        {"item_vase_round", "a round-bellied jug", vaseRound},
        {"item_screwdriver_handle", "a screwdriver's handle", screwdriverHandle},
        {"item_screwdriver_shaft", "a screwdriver's shaft and tip", screwdriverShaft},
        {"item_battery_body", "a torch battery's body", batteryBody},
        {"item_battery_cap", "a torch battery's cap and nub", batteryCap},
        {"item_cog", "a cog: rim, web and twelve teeth", cog},
        {"item_cog_hub", "a cog's hub", cogHub},
        {"item_melon_rind", "a melon", melonRind},
        {"item_melon_stripes", "a melon's pale stripes", melonStripes},
        {"item_teddy", "a teddy bear: body, head, ears, arms, legs", teddy},
        {"item_teddy_muzzle", "a teddy bear's muzzle and paw pads", teddyMuzzle},
        {"item_crossbow_stock", "a crossbow's stock", crossbowStock},
        {"item_crossbow_bow", "a crossbow's bow and string", crossbowBow},
        {"item_gun_stock", "a shotgun's stock, about its centre", gunStock},
        {"item_gun_barrels", "a shotgun's two barrels, about their centre", gunBarrels},
        {"item_gun_action", "a shotgun's action and trigger guard, about its centre", gunAction},
        {"item_carkey_fob", "a car key's plastic fob", carKeyFob},
        {"item_carkey_blade", "a car key's blade", carKeyBlade},
        {"item_carkey_ring", "a car key's ring", carKeyRing},
        {"item_cylinder_head", "an engine's finned cylinder head", cylinderHead},
        {"item_plug_well", "a spark plug's well in the cylinder head", plugWell},
        {"item_battery_terminal", "a car battery's terminal post", batteryTerminal},
        {"item_car_battery", "a car battery's case, lid and strap", carBatteryCase},
        {"item_gas_can", "a fuel can with its pressed cross and handle", gasCan},
        {"item_gas_can_cap", "a fuel can's spout cap", gasCanCap},
        {"item_wrench", "an open-ended spanner with a ring end", wrench},
        {"item_spark_plug_insulator", "a spark plug's porcelain", sparkPlugInsulator},
        {"item_spark_plug_body", "a spark plug's steel body and thread", sparkPlugBody},
        {"item_ham", "a leg of meat", ham},
        {"item_bone", "the bone of a leg of meat", bone},
        {"item_book_cover", "a book's boards and rounded spine", bookCover},
        {"item_spray_can", "a spray can's body", sprayCan},
        {"item_spray_cap", "a spray can's cap and nozzle", sprayCap},
        {"item_remote_case", "a remote control's case", remoteCase},
        {"item_remote_buttons", "a remote control's buttons", remoteButtons},
        {"item_seed_sack", "a paper sack", seedSack},
        {"item_seed_sack_fold", "a paper sack's folded top", seedSackFold},
        {"item_trap_disc", "the freeze trap's ridged disc", trapDisc},
        {"item_trap_core", "the freeze trap's core", trapCore},
        {"item_dart_shaft", "a dart's shaft", dartShaft},
        {"item_dart_vanes", "a dart's two crossed vanes", dartVanes},
        {"item_dart_point", "a dart's point", dartPoint},
        {"item_shell_tube", "a shotgun shell's paper tube", shellTube},
        {"item_shell_head", "a shotgun shell's brass head", shellHead},
    };
    return list;
}

} // namespace morva::propgen
