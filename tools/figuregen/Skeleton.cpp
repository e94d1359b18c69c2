/*
 * Holds the bone table and turns a pose into one matrix per bone in the figure's space. Bones
 * refer to their parents by index, and a parent comes before its children, which lets solve() work
 * in a single pass. The head is a root in the table, yet solve() makes it follow the neck.
 */
#include <stdexcept>

#include "figuregen/Figure.h"

namespace morva::figuregen {

const std::vector<BoneDef>& skeleton() {
    // An old woman a head taller than the doors suggest: upright 2.36 m to
    // the crown, the stoop of her clips brings her under 2.2 m.
    static const std::vector<BoneDef> bones = [] {
        std::vector<BoneDef> b;
        auto add = [&](const char* name, const char* parent, Vec3 offset) {
            // The parent must have been added already. A name that isn't found leaves -1, which
            // quietly makes the bone a root.
            int p = -1;
            for (size_t i = 0; i < b.size(); ++i)
                if (parent && b[i].name == parent) p = static_cast<int>(i);
            b.push_back({name, p, offset});
        };
        add("Hips", nullptr, {0, 1.20f, 0});
        add("Spine", "Hips", {0, 0.22f, 0});
        add("Chest", "Spine", {0, 0.30f, 0});
        add("Neck", "Chest", {0, 0.28f, 0.01f});
        // Measured from the figure's origin: hips to neck add up to 1.20 + 0.22 + 0.30 + 0.28 =
        // 2.00, and the head sits 0.13 above that.
        add("Head", nullptr, {0, 2.13f, 0.03f}); // kHeadOnNeck above the neck
        for (int side = 0; side < 2; ++side) {
            // Left is towards -x. Down the leg, 1.20 - 0.06 - 0.52 - 0.50 puts the foot joint at
            // 0.12 above the ground.
            const float s = side == 0 ? -1.0f : 1.0f;
            const std::string x = side == 0 ? "L" : "R";
            add(("Shoulder" + x).c_str(), "Chest", {s * 0.09f, 0.22f, 0});
            add(("UpperArm" + x).c_str(), ("Shoulder" + x).c_str(), {s * 0.16f, -0.02f, 0});
            add(("Forearm" + x).c_str(), ("UpperArm" + x).c_str(), {0, -0.36f, 0});
            add(("Hand" + x).c_str(), ("Forearm" + x).c_str(), {0, -0.33f, 0});
            add(("Fingers" + x).c_str(), ("Hand" + x).c_str(), {0, -0.09f, 0});
            add(("Thigh" + x).c_str(), "Hips", {s * 0.12f, -0.06f, 0});
            add(("Shin" + x).c_str(), ("Thigh" + x).c_str(), {0, -0.52f, 0});
            add(("Foot" + x).c_str(), ("Shin" + x).c_str(), {0, -0.50f, 0});
        }
        return b;
    }();
    return bones;
}

// Throws on an unknown name instead of returning -1, so callers can index with the result
// unchecked.
int boneIndex(const std::string& name) {
    const auto& b = skeleton();
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].name == name) return static_cast<int>(i);
    throw std::logic_error("no bone " + name);
}

// Walks up to the root, putting each parent in front: Chest gives "Hips/Spine/Chest".
std::string bonePath(int bone) {
    const auto& b = skeleton();
    std::string path = b[static_cast<size_t>(bone)].name;
    for (int p = b[static_cast<size_t>(bone)].parent; p >= 0; p = b[static_cast<size_t>(p)].parent)
        path = b[static_cast<size_t>(p)].name + "/" + path;
    return path;
}

std::vector<Mat4> solve(const Pose& pose) {
    const auto& b = skeleton();
    std::vector<Mat4> world(b.size(), Mat4(1));
    auto local = [&](const std::string& name, Vec3 offset) {
        const auto it = pose.euler.find(name);
        const Quat q = it == pose.euler.end() ? Quat(1, 0, 0, 0) : quatFromEuler(it->second);
        // Translation stands left of rotation, so a bone turns about its own joint and its offset
        // is read in the parent's space.
        return glm::translate(Mat4(1), offset) * glm::mat4_cast(q);
    };
    const int head = boneIndex("Head"), neck = boneIndex(kHeadParent);
    for (size_t i = 0; i < b.size(); ++i) {
        // As a root in the table the head would stay put here while the body moves, so it is left
        // for after the loop.
        if (static_cast<int>(i) == head) continue;
        Vec3 offset = b[i].offset;
        if (b[i].name == "Hips") offset += pose.hipsShift;
        const Mat4 l = local(b[i].name, offset);
        world[i] = b[i].parent < 0 ? l : world[static_cast<size_t>(b[i].parent)] * l;
    }
    // Needs the neck's finished matrix, so it can't move above the loop.
    world[static_cast<size_t>(head)] = world[static_cast<size_t>(neck)] * local("Head", kHeadOnNeck);
    return world;
}

} // namespace morva::figuregen
