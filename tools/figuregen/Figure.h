#pragma once
// Morva's figure as our generator makes it: the skeleton, the skinned mesh
// on it and the clips that move it, all in the figure's own space (y up, z
// forward, her left towards -x), upright at the bind pose.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/render/SkinnedMesh.h"

namespace morva::figuregen {

// 0 before a, 1 after b, an S-curve between (a > b runs the other way).
inline float smooth(float a, float b, float t) {
    const float x = glm::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

struct BoneDef {
    std::string name;
    int parent; // -1: hangs from the figure's object
    Vec3 offset; // from the parent at the bind pose (no bind rotations)
};

// Parents come before their children. "Head" is the one exception to the
// tree: the game's scene keeps it a direct child of the figure's object (her
// eye hangs from it), so its clips carry its pose in the figure's space.
const std::vector<BoneDef>& skeleton();
int boneIndex(const std::string& name);
std::string bonePath(int bone); // from the figure's object: "Hips/Spine/Chest"
// The bone the head follows in the tree, and where it sits on it.
inline constexpr const char* kHeadParent = "Neck";
inline const Vec3 kHeadOnNeck{0, 0.13f, 0.02f};

// A pose: each bone's local rotation (degrees, the engine's yaw-pitch-roll
// order) and, for the hips, a shift from the bind place.
struct Pose {
    std::map<std::string, Vec3> euler;
    Vec3 hipsShift{0};
};
// World matrices (figure space) of every bone in a pose, the head placed on
// its neck as the tree would.
std::vector<Mat4> solve(const Pose& pose);

struct ClipDef {
    std::string name;
    float length;
    std::string wrapMode; // "loop", "once", "clamp"
    std::vector<std::string> events;
    int keys;                    // sampled at keys + 1 evenly spaced times
    Pose (*pose)(float t);       // the pose at t seconds
};
const std::vector<ClipDef>& clips();
// The still poses of the bodies she leaves: knocked out on her back; frozen.
Pose lyingPose();
Pose frozenPose();

SkinnedMeshData buildMesh();
// The skeleton objects, the renderer and the clips, as the scene file hangs
// them on Morva.
nlohmann::ordered_json figureScene();

} // namespace morva::figuregen
