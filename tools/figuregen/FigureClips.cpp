// Morva's clips as poses over time. Every clip sets every bone, so a blend
// between any two of them is a blend of whole poses.
#include <algorithm>
#include <cmath>

#include "figuregen/Figure.h"

namespace morva::figuregen {

namespace {

constexpr float kClipTau = 6.2831853f;


// Her stance: the back bowed, the head lifted to look ahead, the arms hanging
// a little forward with the fingers curled.
Pose stooped() {
    Pose p;
    p.euler = {{"Hips", {0, 0, 0}},        {"Spine", {14, 0, 0}},     {"Chest", {16, 0, 0}},
               {"Neck", {10, 0, 0}},       {"Head", {-22, 0, 0}},     {"ShoulderL", {0, 0, 0}},
               {"ShoulderR", {0, 0, 0}},   {"UpperArmL", {-26, 0, -6}}, {"UpperArmR", {-26, 0, 6}},
               {"ForearmL", {-28, 0, 0}},  {"ForearmR", {-28, 0, 0}}, {"HandL", {8, 0, 0}},
               {"HandR", {8, 0, 0}},       {"FingersL", {-18, 0, 0}}, {"FingersR", {-18, 0, 0}},
               {"ThighL", {-4, 0, 0}},     {"ThighR", {-4, 0, 0}},    {"ShinL", {8, 0, 0}},
               {"ShinR", {8, 0, 0}},       {"FootL", {-4, 0, 0}},     {"FootR", {-4, 0, 0}}};
    return p;
}

void add(Pose& p, const char* bone, Vec3 d) { p.euler[bone] += d; }
void both(Pose& p, const char* bone, Vec3 left) {
    add(p, (std::string(bone) + "L").c_str(), left);
    add(p, (std::string(bone) + "R").c_str(), {left.x, -left.y, -left.z});
}

Pose idle(float t) {
    Pose p = stooped();
    const float breath = std::sin(kClipTau * t / 3);
    add(p, "Chest", {2 * breath, 0, 0});
    add(p, "Head", {-breath, 0, 3 * std::sin(kClipTau * t / 3 + 1)});
    both(p, "UpperArm", {-2 * breath, 0, 0});
    both(p, "Fingers", {-6 * std::sin(kClipTau * t / 1.5f), 0, 0});
    p.hipsShift.y = -0.01f * breath;
    return p;
}

// The left heel lands at 0.25 s and the right at 0.85 s, where the clip's
// footstep events are.
Pose walk(float t) {
    Pose p = stooped();
    const float phase = t / 1.2f - 0.25f / 1.2f;
    const float c = std::cos(kClipTau * phase);
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "L" : "R";
        const float ph = phase + (side == 0 ? 0.0f : 0.5f);
        const float swing = std::cos(kClipTau * ph);
        p.euler["Thigh" + s] += Vec3(-6 - 20 * swing, 0, 0);
        const float lift = std::max(0.0f, std::cos(kClipTau * (ph + 0.22f)));
        p.euler["Shin" + s] += Vec3(4 + 38 * lift * lift, 0, 0);
        p.euler["Foot" + s] += Vec3(-6 * swing, 0, 0);
        // The arm swings against the leg of its side.
        p.euler["UpperArm" + s] += Vec3(16 * swing, 0, 0);
        p.euler["Forearm" + s] += Vec3(-6 - 6 * swing, 0, 0);
    }
    p.hipsShift.y = -0.03f * std::cos(2 * kClipTau * phase) - 0.02f;
    add(p, "Hips", {0, 6 * c, 2 * std::sin(kClipTau * phase)});
    add(p, "Spine", {2, -4 * c, 0});
    add(p, "Chest", {0, -3 * c, -2 * std::sin(kClipTau * phase)});
    add(p, "Head", {2 * std::cos(2 * kClipTau * phase), 1 * c, 0});
    return p;
}

// Searching: she peers from side to side, her hands out before her.
Pose look(float t) {
    Pose p = stooped();
    const float s = std::sin(kClipTau * t / 4);
    add(p, "Spine", {6, -15 * s, 0});
    add(p, "Chest", {2, -10 * s, 0});
    add(p, "Head", {-6, -38 * s, 0});
    both(p, "UpperArm", {-16 - 6 * std::sin(kClipTau * t / 2), 0, 0});
    both(p, "Forearm", {-8, 0, 0});
    both(p, "Fingers", {12, 0, 0});
    return p;
}

// Down on her knees to look under a bed.
Pose lookBed(float t) {
    Pose p = stooped();
    const float k = smooth(0, 1.4f, t), b = smooth(0.5f, 2, t);
    p.hipsShift = {0, -0.6f * k, -0.1f * k};
    both(p, "Thigh", {-8 * k, 0, 0});
    both(p, "Shin", {84 * k, 0, 0});
    both(p, "Foot", {-30 * k, 0, 0});
    add(p, "Spine", {30 * b, 0, 0});
    add(p, "Chest", {22 * b, 0, 0});
    add(p, "Neck", {10 * b, 0, 0});
    add(p, "Head", {-52 * b, 0, 0});
    both(p, "UpperArm", {-40 * b, 0, 0});
    both(p, "Forearm", {10 * b, 0, 0});
    return p;
}

// The grab of a capture: she rears back, raises her hands and falls on the
// player. "Hit" strikes with the right hand, "Hit_d1" with both.
Pose grabWith(float t, bool bothHands) {
    Pose p = stooped();
    const float up = smooth(0, 0.35f, t) * (1 - smooth(0.35f, 0.55f, t));
    const float down = smooth(0.35f, 0.55f, t) * (1 - smooth(0.6f, 0.9f, t));
    add(p, "Spine", {-10 * up + 12 * down, 0, 0});
    add(p, "Chest", {-12 * up + 16 * down, 0, 0});
    add(p, "Head", {-12 * up + 4 * down, 0, 0});
    add(p, "UpperArmR", {-130 * up - 50 * down, 0, 12 * up});
    add(p, "ForearmR", {-10 * up + 10 * down, 0, 0});
    add(p, "FingersR", {26 * up - 50 * down, 0, 0});
    const float l = bothHands ? 1.0f : 0.35f;
    add(p, "UpperArmL", {l * (-130 * up - 50 * down), 0, -l * 12 * up});
    add(p, "ForearmL", {l * (-10 * up + 10 * down), 0, 0});
    add(p, "FingersL", {l * (26 * up - 50 * down), 0, 0});
    return p;
}
Pose hit(float t) { return grabWith(t, false); }
Pose hitBoth(float t) { return grabWith(t, true); }

// The dart: a jolt back, then her knees give and she slumps forward.
Pose arrowHit(float t) {
    Pose p = stooped();
    const float jolt = smooth(0, 0.2f, t) * (1 - smooth(0.3f, 0.8f, t));
    const float fall = smooth(0.4f, 1.6f, t);
    add(p, "Chest", {-28 * jolt + 24 * fall, 0, 0});
    add(p, "Head", {-30 * jolt + 50 * fall, 0, 10 * fall});
    both(p, "UpperArm", {10 * jolt + 30 * fall, 0, -30 * jolt});
    both(p, "Forearm", {24 * fall, 0, 0});
    p.hipsShift = {0, -0.56f * fall, 0.05f * fall};
    both(p, "Thigh", {-20 * fall, 0, 0});
    both(p, "Shin", {92 * fall, 0, 0});
    both(p, "Foot", {-30 * fall, 0, 0});
    add(p, "Spine", {26 * fall, 0, 0});
    add(p, "Neck", {16 * fall, 0, 0});
    return p;
}

// Caught in the freeze: stiff, her arms thrown up before her.
Pose freezeTrap(float t) {
    Pose p = stooped();
    const float k = smooth(0, 0.6f, t);
    add(p, "Spine", {-8 * k, 0, 0});
    add(p, "Chest", {-8 * k, 0, 0});
    add(p, "Head", {-16 * k, 0, 0});
    both(p, "UpperArm", {-66 * k, 0, -14 * k});
    both(p, "Forearm", {20 * k, 0, 0});
    both(p, "Fingers", {30 * k, 0, 0});
    return p;
}

// Pepper in her eyes: hands to her face, shaking her head.
Pose pepperHit(float t) {
    Pose p = stooped();
    const float k = smooth(0, 0.4f, t) * (1 - smooth(2.5f, 3, t));
    add(p, "Spine", {14 * k, 0, 0});
    add(p, "Chest", {8 * k, 0, 0});
    both(p, "UpperArm", {-84 * k, 0, 24 * k});
    both(p, "Forearm", {-96 * k, 0, 0});
    both(p, "Hand", {-10 * k, 0, 0});
    add(p, "Head", {10 * k, 22 * k * std::sin(kClipTau * t * 1.5f), 0});
    return p;
}

} // namespace

// Out cold on her back: her arms flung out, one knee fallen aside, the head
// rolled towards her shoulder, the fingers slack.
Pose lyingPose() {
    Pose p;
    p.euler = {{"Hips", {0, 0, 0}},          {"Spine", {-4, 0, 2}},        {"Chest", {-2, 0, -2}},
               {"Neck", {-6, 0, 0}},         {"Head", {-8, 0, 0}},         {"ShoulderL", {0, 0, 0}},
               {"ShoulderR", {0, 0, 0}},     {"UpperArmL", {-8, 0, -48}},  {"UpperArmR", {-14, 0, 62}},
               {"ForearmL", {-30, 0, 0}},    {"ForearmR", {-12, 0, 0}},    {"HandL", {10, 0, 0}},
               {"HandR", {4, 0, 0}},         {"FingersL", {-30, 0, 0}},    {"FingersR", {-24, 0, 0}},
               {"ThighL", {-4, 0, -8}},      {"ThighR", {-26, 0, 14}},     {"ShinL", {6, 0, 0}},
               {"ShinR", {40, 0, 0}},        {"FootL", {30, 0, 0}},        {"FootR", {24, 0, 0}}};
    // The head as the tree would hold it, turned aside.
    p.euler["Head"] += Vec3(0, 34, 10);
    return p;
}
Pose frozenPose() { return freezeTrap(1); }

const std::vector<ClipDef>& clips() {
    static const std::vector<ClipDef> list = {
        {"Walk", 1.2f, "loop", {"step@0.25", "step@0.85"}, 12, walk},
        {"idle", 3, "loop", {}, 12, idle},
        {"Look", 4, "loop", {}, 16, look},
        {"lookBed", 2, "clamp", {}, 10, lookBed},
        {"Hit", 0.9f, "once", {}, 9, hit},
        {"Hit_d1", 0.9f, "once", {}, 9, hitBoth},
        {"arrowHit", 2, "clamp", {}, 10, arrowHit},
        {"freezeTrap", 1, "clamp", {}, 5, freezeTrap},
        {"pepperHit", 3, "once", {}, 12, pepperHit},
    };
    return list;
}

} // namespace morva::figuregen
