// The house's turned, extruded and rounded furniture shapes.
#include "propgen/Props.h"

#include <cmath>

#include "propgen/MeshKit.h"

namespace morva::propgen {

namespace {

MeshData fitted(MeshData m) {
    fitUnit(m);
    return m;
}

// A table or chair leg: a square-ish block under the top, a vase turned
// below it, rings, a tapering foot.
MeshData turnedLeg() {
    MeshData m;
    lathe(m,
          {{0.32f, 0.0f}, {0.38f, 0.04f}, {0.30f, 0.1f}, {0.22f, 0.3f}, {0.30f, 0.42f}, {0.36f, 0.46f}, {0.28f, 0.5f},
           {0.2f, 0.6f}, {0.34f, 0.72f}, {0.24f, 0.8f}, {0.3f, 0.84f}, {0.42f, 0.86f}, {0.42f, 1.0f}},
          10);
    return fitted(m);
}

// A bed post: the leg with a ball finial on top.
MeshData bedPost() {
    MeshData m;
    std::vector<Turn> p = {{0.4f, 0.0f}, {0.46f, 0.03f}, {0.36f, 0.08f}, {0.3f, 0.3f}, {0.38f, 0.36f},
                           {0.3f, 0.42f}, {0.26f, 0.7f},  {0.34f, 0.75f}, {0.24f, 0.8f}, {0.2f, 0.84f}};
    // The ball, rising out of the post's neck.
    for (int i = 1; i <= 6; ++i) {
        const float a = 3.14159265f * float(i) / 6;
        p.push_back({0.34f * std::sin(a) + 0.01f, 0.92f - 0.08f * std::cos(a)});
    }
    lathe(m, p, 10);
    return fitted(m);
}

// A candlestick: a wide dish foot, a stem of rings and knops, the socket cup.
MeshData candlestick() {
    MeshData m;
    lathe(m,
          {{0.5f, 0.0f}, {0.5f, 0.03f}, {0.36f, 0.06f}, {0.16f, 0.1f}, {0.1f, 0.2f}, {0.18f, 0.26f}, {0.1f, 0.32f},
           {0.08f, 0.55f}, {0.16f, 0.62f}, {0.08f, 0.7f}, {0.09f, 0.88f}, {0.2f, 0.92f}, {0.22f, 0.96f},
           {0.16f, 1.0f}},
          12);
    return fitted(m);
}

// A table lamp's foot: a turned vase.
MeshData lampBase() {
    MeshData m;
    lathe(m,
          {{0.42f, 0.0f}, {0.5f, 0.04f}, {0.46f, 0.1f}, {0.5f, 0.3f}, {0.46f, 0.5f}, {0.3f, 0.68f}, {0.18f, 0.78f},
           {0.2f, 0.86f}, {0.12f, 0.9f}, {0.08f, 1.0f}},
          12);
    return fitted(m);
}

// A shade: a drum widening to its lower rim, a lip at either edge.
MeshData lampShade() {
    MeshData m;
    lathe(m, {{0.47f, 0.0f}, {0.5f, 0.04f}, {0.47f, 0.08f}, {0.33f, 0.92f}, {0.35f, 0.96f}, {0.32f, 1.0f}}, 16);
    return fitted(m);
}

// A knob for doors and drawers.
MeshData knob() {
    MeshData m;
    lathe(m, {{0.28f, 0.0f}, {0.2f, 0.3f}, {0.36f, 0.5f}, {0.5f, 0.72f}, {0.46f, 0.9f}, {0.3f, 0.98f}, {0.0f, 1.0f}}, 8);
    return fitted(m);
}

// A mattress, a pillow, a cushion: rounded soft edges.
MeshData cushion() {
    MeshData m;
    roundedBox(m, {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}, 0.1f, 2);
    return fitted(m);
}

// Boards, tops, carcasses: a box with its edges bevelled.
MeshData bevelBox() {
    MeshData m;
    roundedBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.03f, 1);
    return fitted(m);
}

// A cupboard door: a thin board whose front carries a raised panel.
MeshData panelDoor() {
    MeshData m;
    roundedBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.1f}, 0.04f, 1);
    extrude(m, {{-0.36f, -0.42f}, {0.36f, -0.42f}, {0.36f, 0.42f}, {-0.36f, 0.42f}}, 0.1f, 0.5f, 0.2f);
    // The panel was extruded along y: turn it to face +z, in front of the board.
    const size_t from = m.positions.size() - 4 * 4 * 2 - 2 * 5;
    for (size_t i = from; i < m.positions.size(); ++i) {
        Vec3& p = m.positions[i];
        p = {p.x, p.z, p.y};
        Vec3& n = m.normals[i];
        n = {n.x, n.z, n.y};
    }
    // Swapping two axes mirrors the panel: turn its triangles back outward.
    for (size_t t = 0; t < m.indices.size(); t += 3)
        if (m.indices[t] >= from) std::swap(m.indices[t + 1], m.indices[t + 2]);
    return fitted(m);
}

// A coffin seen from above: narrow at the head, broadest at the shoulders,
// tapering to the foot; the lid's edge bevelled.
MeshData coffin() {
    MeshData m;
    extrude(m, {{-0.3f, -0.5f}, {0.3f, -0.5f}, {0.5f, 0.2f}, {0.36f, 0.5f}, {-0.36f, 0.5f}, {-0.5f, 0.2f}}, 0, 1,
            0.06f);
    return fitted(m);
}

// A little house under a pitched roof, front +z: the cuckoo clock's case.
MeshData gableHouse() {
    MeshData m;
    // The outline in x/y, extruded along z: made along y, then turned.
    extrude(m, {{-0.4f, 0.0f}, {0.4f, 0.0f}, {0.4f, 0.62f}, {0.0f, 1.0f}, {-0.4f, 0.62f}}, -0.5f, 0.5f, 0.0f);
    for (Vec3& p : m.positions) p = {p.x, p.z, p.y};
    for (Vec3& n : m.normals) n = {n.x, n.z, n.y};
    for (size_t t = 0; t < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
    // Eaves: the roof boards overhang the walls.
    for (int side = -1; side <= 1; side += 2) {
        MeshData board;
        roundedBox(board, {-0.08f, -0.02f, -0.56f}, {0.6f, 0.04f, 0.56f}, 0.015f, 1);
        const float a = std::atan2(0.38f, 0.4f) * float(side);
        for (Vec3& p : board.positions) {
            const Vec3 q{p.x * float(-side), p.y, p.z};
            p = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a) + 1.0f, q.z};
        }
        for (Vec3& n : board.normals) {
            const Vec3 q{n.x * float(-side), n.y, n.z};
            n = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a), q.z};
        }
        if (side > 0)
            for (size_t t = 0; t < board.indices.size(); t += 3) std::swap(board.indices[t + 1], board.indices[t + 2]);
        const auto base = static_cast<uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(), board.positions.begin(), board.positions.end());
        m.normals.insert(m.normals.end(), board.normals.begin(), board.normals.end());
        m.uvs.insert(m.uvs.end(), board.uvs.begin(), board.uvs.end());
        for (uint32_t i : board.indices) m.indices.push_back(base + i);
    }
    return fitted(m);
}

// A picture frame's moulding: a bar with a rounded bead along its front.
MeshData moulding() {
    MeshData m;
    roundedBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.22f, 2);
    return fitted(m);
}

// The player's right hand closed round a grip: a palm, four fingers curled
// over the front, the thumb across them, the wrist running back.
// Built in metres (x right, y up, z ahead), the grip's axis upright at the
// origin; fitted afterwards, so the house scale is its real size.
MeshData handGrip() {
    MeshData m;
    roundedBox(m, {-0.045f, -0.045f, -0.06f}, {-0.015f, 0.045f, 0.02f}, 0.012f, 2); // palm, behind the grip's right
    for (int f = 0; f < 4; ++f) {
        const float y = 0.034f - 0.023f * float(f), len = f == 0 || f == 3 ? 0.8f : 1.0f;
        std::vector<Vec3> pts;
        std::vector<float> radii;
        // From the knuckle round the front of the grip and back towards the palm.
        for (int k = 0; k <= 6; ++k) {
            const float a = (-0.2f + 2.6f * float(k) / 6) * len;
            pts.push_back({-0.03f * std::cos(a) - 0.005f, y - 0.002f * float(k), 0.03f * std::sin(a) - 0.005f});
            radii.push_back(0.0095f - 0.0006f * float(k));
        }
        tubeAlong(m, pts, radii, 6);
    }
    tubeAlong(m, {{-0.035f, 0.03f, -0.02f}, {-0.02f, 0.05f, 0.005f}, {0.0f, 0.055f, 0.025f}, {0.018f, 0.05f, 0.03f}},
              {0.012f, 0.011f, 0.0095f, 0.008f}, 6);
    // The wrist, back and down towards the sleeve.
    tubeAlong(m, {{-0.035f, -0.005f, -0.05f}, {-0.04f, -0.02f, -0.1f}, {-0.045f, -0.035f, -0.16f}},
              {0.03f, 0.027f, 0.026f}, 8);
    return fitted(m);
}

// A sheet of paper, a letter: its corners lifted a little, as paper lies.
MeshData paperSheet() {
    MeshData m;
    roundedBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.05f, 1);
    for (Vec3& p : m.positions) p.y += 0.35f * (p.x * p.x + p.z * p.z);
    return fitted(m);
}

} // namespace

const std::vector<PropMesh>& propMeshes() {
    static const std::vector<PropMesh> list = {
        {"turned_leg", "a turned table or chair leg", turnedLeg},
        {"bed_post", "a turned bed post with a ball finial", bedPost},
        {"candlestick", "a turned candlestick: foot, knopped stem, socket", candlestick},
        {"lamp_base", "a table lamp's turned vase foot", lampBase},
        {"lamp_shade", "a lamp shade, a drum widening to its rim", lampShade},
        {"knob", "a turned knob for doors and drawers", knob},
        {"cushion", "a mattress, pillow or cushion with rounded edges", cushion},
        {"bevel_box", "a board or carcass with bevelled edges", bevelBox},
        {"panel_door", "a cupboard door with a raised panel on its front", panelDoor},
        {"coffin", "a coffin's tapering six-sided body with a bevelled lid", coffin},
        {"gable_house", "a little house under a pitched roof with eaves: the cuckoo clock's case", gableHouse},
        {"moulding", "a frame moulding, a bar rounded along its edges", moulding},
        {"paper_sheet", "a sheet of paper with its corners lifted", paperSheet},
        {"hand_grip", "the player's right hand closed round a grip, with the wrist", handGrip},
    };
    return list;
}

} // namespace morva::propgen
