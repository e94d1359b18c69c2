/*
 * Builds the JSON scene for the figure from the bone table, the clips and the still poses.
 * figureScene() is the way in: it samples clips into text curves through clipComponent, nests the
 * bones with boneObject, and bakes two poses into templates with posedFigure. In all of these the
 * head is a sibling of the hips instead of a child of the neck, so its pose has to be taken from
 * solve(), in the figure's space. The other bones keep their local Euler angles and leave the
 * chaining to the object tree.
 */
#include <cmath>
#include <functional>
#include <sstream>

#include "figuregen/Figure.h"

namespace morva::figuregen {

namespace {

using json = nlohmann::ordered_json;

// Numbers as a scene file reads them: short, and the same on every machine.
std::string num(float v) {
    // Keeps four decimals: 0.123456 becomes 1234.56, then 1235, then 0.1235. The stream prints six
    // significant digits at most, so 123.4567 still comes out as 123.457.
    const float r = std::round(v * 10000.0f) / 10000.0f;
    std::ostringstream s;
    // A tiny negative such as -0.00001 rounds to -0, which would print as "-0"; it compares equal
    // to 0 and is replaced by plain 0.
    s << (r == 0 ? 0.0f : r);
    return s.str();
}
std::string list(std::initializer_list<float> v) {
    std::string s = "[";
    // A size above 1 means a number already follows the bracket, so the comma goes only between
    // numbers: "[0,0.5,1]".
    for (float x : v) s += (s.size() > 1 ? "," : "") + num(x);
    return s + "]";
}
json vec(Vec3 v) { return json::array({std::stof(num(v.x)), std::stof(num(v.y)), std::stof(num(v.z))}); }

// Finds children by scanning the whole table for bones that name this index as parent, so siblings
// keep table order. Starting from Hips it doesn't reach Head, whose parent is -1.
json boneObject(int index) {
    const auto& b = skeleton();
    json o;
    o["name"] = b[static_cast<size_t>(index)].name;
    o["position"] = vec(b[static_cast<size_t>(index)].offset);
    json children = json::array();
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].parent == index) children.push_back(boneObject(static_cast<int>(i)));
    if (!children.empty()) o["children"] = children;
    return o;
}

json clipComponent(const ClipDef& clip) {
    const auto& bones = skeleton();
    const int head = boneIndex("Head");
    // One rotation line per bone, at the bone's own index, then two more for the positions of hips
    // and head.
    std::vector<std::string> lines(bones.size() + 2);
    std::string hips = "Hips/localPosition:", headPos = "Head/localPosition:";
    for (size_t i = 0; i < bones.size(); ++i)
        lines[i] = (static_cast<int>(i) == head ? std::string("Head") : bonePath(static_cast<int>(i))) + "/localRotation:";
    // Both ends are sampled, giving keys + 1 samples: length 2 with 4 keys gives 0, 0.5, 1, 1.5
    // and 2. keys must be at least 1, as it divides the time.
    for (int k = 0; k <= clip.keys; ++k) {
        const float t = clip.length * float(k) / float(clip.keys);
        const Pose pose = clip.pose(t);
        const std::string at = " " + num(t) + "=";
        for (size_t i = 0; i < bones.size(); ++i) {
            if (static_cast<int>(i) == head) {
                // The head's pose in the figure's space, where its object hangs.
                const Mat4 w = solve(pose)[i];
                // The upper 3x3 of the matrix is the head's full rotation, with neck, chest and
                // hips already in it. It is written as four numbers, x y z w, where other bones
                // get three Euler angles.
                const Quat q = glm::normalize(glm::quat_cast(glm::mat3(w)));
                lines[i] += at + list({q.x, q.y, q.z, q.w});
                headPos += at + list({w[3].x, w[3].y, w[3].z});
                continue;
            }
            // A bone the pose doesn't mention still gets a zero key, so each line has a key at
            // each sampled time.
            const auto it = pose.euler.find(bones[i].name);
            const Vec3 e = it == pose.euler.end() ? Vec3(0) : it->second;
            lines[i] += at + list({e.x, e.y, e.z});
        }
        // The curve holds the whole position, not the shift alone: a hipsShift of -0.1 in y writes
        // 1.1 for the hips' 1.20 rest height.
        const Vec3 hp = bones[static_cast<size_t>(boneIndex("Hips"))].offset + pose.hipsShift;
        hips += at + list({hp.x, hp.y, hp.z});
    }
    lines[bones.size()] = hips;
    lines[bones.size() + 1] = headPos;
    json c;
    c["type"] = "AnimationClip";
    c["name"] = clip.name;
    c["length"] = clip.length;
    c["wrapMode"] = clip.wrapMode;
    c["curves"] = lines;
    if (!clip.events.empty()) c["events"] = clip.events;
    return c;
}

// Her figure held still in one pose, for the bodies she leaves: the bones
// carry the pose as their own rotations, so no clip has to play.
json posedFigure(const char* name, const char* comment, const Pose& pose, const Color& tint) {
    const auto& bones = skeleton();
    const int head = boneIndex("Head");
    // Solved once, for the head alone; the bones below build their transforms from the pose's
    // local angles.
    const std::vector<Mat4> world = solve(pose);
    // A std::function because the lambda calls itself for each child, which it can't do through an
    // auto variable.
    std::function<json(int)> boneAt = [&](int index) {
        const BoneDef& b = bones[static_cast<size_t>(index)];
        json o;
        o["name"] = b.name;
        // No clip plays here to move the hips, so the shift has to go into the rest position.
        o["position"] = vec(index == boneIndex("Hips") ? b.offset + pose.hipsShift : b.offset);
        const auto it = pose.euler.find(b.name);
        if (it != pose.euler.end() && it->second != Vec3(0)) o["rotation"] = vec(it->second);
        json children = json::array();
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].parent == index && static_cast<int>(i) != head) children.push_back(boneAt(static_cast<int>(i)));
        if (!children.empty()) o["children"] = children;
        return o;
    };
    // The head hangs from the figure's object, as on Morva herself.
    json h;
    h["name"] = "Head";
    const Mat4& w = world[static_cast<size_t>(head)];
    h["position"] = vec(Vec3(w[3]));
    const Quat q = glm::normalize(glm::quat_cast(glm::mat3(w)));
    h["quaternion"] = json::array({std::stof(num(q.x)), std::stof(num(q.y)), std::stof(num(q.z)), std::stof(num(q.w))});
    json t;
    t["name"] = name;
    t["comment"] = comment;
    // The renderer sits on the template's top object, with the hips and the head directly below
    // it.
    t["components"] = json::array({json{{"type", "SkinnedMeshRenderer"},
                                        {"mesh", "meshes/morva.skin"},
                                        {"color", json::array({tint.r, tint.g, tint.b, tint.a})}}});
    t["children"] = json::array({boneAt(boneIndex("Hips")), h});
    return t;
}

} // namespace

json figureScene() {
    json doc;
    doc["name"] = "MorvaFigure";
    doc["comment"] = "Morva's figure: her skeleton, her skinned body and her clips, hung on her. Written by "
                     "morva-figuregen: edit tools/figuregen and build the target figure.";
    json morva;
    morva["extend"] = "MorvaParent/Morva";
    json comps = json::array();
    for (const ClipDef& c : clips()) comps.push_back(clipComponent(c));
    morva["components"] = comps;
    json body;
    body["name"] = "Body";
    body["comment"] = "Her dress, hands, face and hair, bent by the bones beside it and by her head.";
    // The root is Morva's own object and not Hips, because the head hangs beside the hips and only
    // that object holds both.
    body["components"] = json::array({json{{"type", "SkinnedMeshRenderer"},
                                           {"mesh", "meshes/morva.skin"},
                                           {"rootBone", "MorvaParent/Morva"}}});
    morva["children"] = json::array({boneObject(boneIndex("Hips")), body});
    json head;
    head["extend"] = "MorvaParent/Morva/Head";
    // Head has no parent in the table, so its offset is already measured from the figure's origin
    // and fits this object as it stands.
    head["position"] = vec(skeleton()[static_cast<size_t>(boneIndex("Head"))].offset);
    doc["objects"] = json::array({morva, head});
    doc["templates"] = json::array(
        {posedFigure("MorvaLyingFigure", "Morva knocked out: her figure on its back, still (faces up, head towards -z).",
                     lyingPose(), {1, 1, 1, 1}),
         posedFigure("MorvaFrozenFigure", "Morva frozen stiff, her arms thrown up: pale blue and still.",
                     frozenPose(), {0.62f, 0.8f, 0.95f, 1})});
    return doc;
}

} // namespace morva::figuregen
