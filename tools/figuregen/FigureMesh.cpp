// Morva's body, modelled upright at the bind pose from tubes round the bones
// (dress, sleeves, neck, fingers) and shaped blobs (head, hair, bun, shoes),
// each vertex weighted to the bones it should follow.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "figuregen/Figure.h"

namespace morva::figuregen {

namespace {

constexpr float kPi = 3.14159265f;
using Rgb = std::array<uint8_t, 3>;
using Weights = std::map<int, float>;

const Rgb kDress{30, 26, 31}, kShawl{52, 47, 48}, kSkin{212, 202, 188}, kHair{158, 157, 152}, kShoe{22, 19, 18},
    kSocket{112, 92, 90}, kLips{140, 108, 108}, kCollar{178, 172, 160};

Rgb shade(Rgb c, float k) {
    Rgb o;
    for (size_t i = 0; i < 3; ++i) o[i] = static_cast<uint8_t>(std::clamp(float(c[i]) * k, 0.0f, 255.0f));
    return o;
}
Rgb mixRgb(Rgb a, Rgb b, float t) {
    Rgb o;
    for (size_t i = 0; i < 3; ++i) o[i] = static_cast<uint8_t>(std::lround(float(a[i]) + (float(b[i]) - float(a[i])) * t));
    return o;
}
// A hash of a point, 0..1, for the fabric's and the hair's unevenness.
float grain(Vec3 p) {
    const float h = std::sin(glm::dot(p, Vec3(127.1f, 311.7f, 74.7f))) * 43758.5453f;
    return h - std::floor(h);
}
int bone(const char* name) { return boneIndex(name); }
Vec3 bindPos(int b) { return Vec3(solve(Pose{})[static_cast<size_t>(b)][3]); }

struct Builder {
    SkinnedMeshData m;
    std::vector<Vec3> centres; // per vertex: a point inside, to turn triangles outward

    uint32_t vertex(Vec3 p, Rgb c, const Weights& w, Vec3 inside) {
        std::vector<std::pair<float, int>> ws;
        for (const auto& [b, x] : w)
            if (x > 1e-4f) ws.push_back({x, b});
        std::sort(ws.begin(), ws.end(), [](auto& a, auto& b) { return a.first > b.first; });
        ws.resize(std::min<size_t>(ws.size(), 4));
        float sum = 0;
        for (auto& x : ws) sum += x.first;
        std::array<uint8_t, 4> joints{0, 0, 0, 0};
        Vec4 weights(0);
        for (size_t i = 0; i < ws.size(); ++i) {
            joints[i] = static_cast<uint8_t>(ws[i].second);
            weights[static_cast<int>(i)] = ws[i].first / sum;
        }
        m.positions.push_back(p);
        m.normals.push_back(Vec3(0));
        m.colors.push_back({c[0], c[1], c[2], 255});
        m.joints.push_back(joints);
        m.weights.push_back(weights);
        centres.push_back(inside);
        return static_cast<uint32_t>(m.positions.size() - 1);
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
        const Vec3 n = glm::cross(pb - pa, pc - pa);
        const Vec3 out = (pa + pb + pc) / 3.0f - (centres[a] + centres[b] + centres[c]) / 3.0f;
        if (glm::dot(n, out) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    void finish() {
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            m.normals[a] += n;
            m.normals[b] += n;
            m.normals[c] += n;
        }
        for (Vec3& n : m.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
        for (const Vec3& p : m.positions) m.bounds.encapsulate(p);
    }
};

// A ring round a vertical axis: centre, half-widths across (x) and deep (z).
struct Ring {
    Vec3 c;
    float rx, rz;
};

// Rings stacked along a tube, each vertex coloured and weighted by a function
// of where it is; closed with a fan where asked.
template <class ColourFn, class WeightFn, class ShapeFn>
void tube(Builder& b, const std::vector<Ring>& rings, int segments, ColourFn colour, WeightFn weight, ShapeFn shape,
          bool capTop, bool capBottom) {
    std::vector<uint32_t> first;
    for (const Ring& r : rings) {
        first.push_back(static_cast<uint32_t>(b.m.positions.size()));
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * float(s) / float(segments);
            const float k = shape(r, a);
            const Vec3 p = r.c + Vec3(r.rx * k * std::sin(a), 0, r.rz * k * std::cos(a));
            b.vertex(p, colour(p, a), weight(p, a), r.c);
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            const uint32_t s1 = static_cast<uint32_t>((s + 1) % segments), s0 = static_cast<uint32_t>(s);
            // The inside point halfway up the two rings keeps a flaring or narrowing ring turned out.
            b.quad(first[i] + s0, first[i] + s1, first[i + 1] + s1, first[i + 1] + s0);
        }
    auto cap = [&](size_t ri, float dy) {
        const Ring& r = rings[ri];
        const Vec3 tip = r.c + Vec3(0, dy, 0);
        const uint32_t centre = b.vertex(tip, colour(tip, 0.0f), weight(tip, 0.0f), r.c - Vec3(0, dy, 0));
        for (int s = 0; s < segments; ++s) {
            const uint32_t s1 = static_cast<uint32_t>((s + 1) % segments), s0 = static_cast<uint32_t>(s);
            b.tri(centre, first[ri] + s0, first[ri] + s1);
        }
    };
    if (capTop) cap(rings.size() - 1, 0.25f * std::min(rings.back().rx, rings.back().rz));
    if (capBottom) cap(0, -0.25f * std::min(rings.front().rx, rings.front().rz));
}

float plain(const Ring&, float) { return 1; }

// A shaped ellipsoid: radii, a bump along each direction, colour and weights
// by direction; directions the mask refuses leave holes (hair round a face).
template <class BumpFn, class ColourFn, class WeightFn, class MaskFn>
void blob(Builder& b, Vec3 centre, Vec3 radii, int rings, int segments, BumpFn bump, ColourFn colour, WeightFn weight,
          MaskFn keep) {
    std::vector<std::vector<uint32_t>> grid(static_cast<size_t>(rings) + 1);
    std::vector<std::vector<Vec3>> dirs(static_cast<size_t>(rings) + 1);
    for (int r = 0; r <= rings; ++r) {
        const float t = kPi * float(r) / float(rings);
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * float(s) / float(segments);
            const Vec3 d(std::sin(t) * std::sin(a), -std::cos(t), std::sin(t) * std::cos(a));
            dirs[static_cast<size_t>(r)].push_back(d);
            const Vec3 p = centre + d * radii * (1 + bump(d));
            grid[static_cast<size_t>(r)].push_back(b.vertex(p, colour(d, p), weight(d, p), centre));
            if (r == 0 || r == rings) break; // the poles are single points
        }
    }
    auto at = [&](int r, int s) {
        const auto& row = grid[static_cast<size_t>(r)];
        return row.size() == 1 ? row[0] : row[static_cast<size_t>(s % segments)];
    };
    auto dirAt = [&](int r, int s) {
        const auto& row = dirs[static_cast<size_t>(r)];
        return row.size() == 1 ? row[0] : row[static_cast<size_t>(s % segments)];
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vec3 mid = glm::normalize(dirAt(r, s) + dirAt(r, s + 1) + dirAt(r + 1, s) + dirAt(r + 1, s + 1) +
                                            Vec3(1e-5f));
            if (!keep(mid)) continue;
            const uint32_t a = at(r, s), bb = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            if (r == 0) b.tri(a, c, d);
            else if (r == rings - 1) b.tri(a, bb, d);
            else b.quad(a, bb, c, d);
        }
}

float gauss(Vec3 d, Vec3 at, float width) {
    const Vec3 x = d - glm::normalize(at);
    return std::exp(-glm::dot(x, x) / (width * width));
}

void dress(Builder& b) {
    const int hips = bone("Hips"), spine = bone("Spine"), chest = bone("Chest"), neck = bone("Neck");
    const int thigh[2] = {bone("ThighL"), bone("ThighR")}, shin[2] = {bone("ShinL"), bone("ShinR")};
    // Height, half-width, half-depth, forward shift: collar to hem.
    const float profile[][4] = {{2.03f, 0.065f, 0.065f, 0.01f}, {1.99f, 0.15f, 0.11f, 0.0f},  {1.93f, 0.235f, 0.135f, 0},
                                {1.84f, 0.25f, 0.15f, 0},       {1.70f, 0.225f, 0.155f, 0.01f}, {1.56f, 0.19f, 0.14f, 0.01f},
                                {1.44f, 0.165f, 0.125f, 0},     {1.32f, 0.19f, 0.15f, 0},     {1.16f, 0.23f, 0.18f, 0},
                                {0.95f, 0.255f, 0.205f, 0.01f}, {0.70f, 0.28f, 0.23f, 0.02f},  {0.42f, 0.30f, 0.25f, 0.02f},
                                {0.16f, 0.325f, 0.27f, 0.02f},  {0.07f, 0.33f, 0.275f, 0.02f}};
    std::vector<Ring> rings;
    for (auto it = std::rbegin(profile); it != std::rend(profile); ++it)
        rings.push_back({{0, (*it)[0], (*it)[3]}, (*it)[1], (*it)[2]});
    auto weight = [&](Vec3 p, float) {
        Weights w;
        const float y = p.y;
        if (y >= 1.72f) {
            const float n = smooth(1.95f, 2.03f, y);
            w[chest] = 1 - n;
            w[neck] = n;
        } else if (y >= 1.42f) {
            const float c = smooth(1.5f, 1.72f, y);
            w[chest] = c;
            w[spine] = 1 - c;
        } else if (y >= 1.2f) {
            const float s = smooth(1.2f, 1.42f, y);
            w[spine] = s;
            w[hips] = 1 - s;
        } else {
            // The skirt: more of it follows the leg on its side the lower it hangs.
            const float legs = 0.85f * smooth(1.15f, 0.5f, y);
            const float side = std::clamp(-p.x / 0.2f, -1.0f, 1.0f);
            const float left = 0.5f + 0.5f * side;
            const float knee = smooth(0.8f, 0.4f, y);
            for (int s = 0; s < 2; ++s) {
                const float share = legs * (s == 0 ? left : 1 - left);
                w[thigh[s]] += share * (1 - knee);
                w[shin[s]] += share * knee;
            }
            w[hips] += 1 - legs;
        }
        return w;
    };
    auto colour = [&](Vec3 p, float a) {
        // A shawl over the shoulders, pointed at the back; the collar pale.
        const float shawlEdge = 1.68f - 0.14f * std::max(0.0f, -std::cos(a));
        Rgb c = p.y > 2.0f ? kCollar : p.y > shawlEdge ? kShawl : kDress;
        const float folds = p.y < 1.2f ? 0.86f + 0.14f * std::sin(9 * a + p.y * 2) : 1.0f;
        return shade(c, folds * (0.92f + 0.16f * grain(p)));
    };
    // Folds in the skirt, deeper towards the hem.
    auto shape = [&](const Ring& r, float a) {
        return 1 + smooth(1.2f, 0.2f, r.c.y) * 0.035f * std::sin(9 * a + r.c.y * 2);
    };
    tube(b, rings, 28, colour, weight, shape, true, true);
}

void arm(Builder& b, int side) {
    const char* x = side == 0 ? "L" : "R";
    const int chest = bone("Chest"), upper = bone((std::string("UpperArm") + x).c_str()),
              fore = bone((std::string("Forearm") + x).c_str()), hand = bone((std::string("Hand") + x).c_str()),
              fingers = bone((std::string("Fingers") + x).c_str());
    const Vec3 shoulder = bindPos(upper), wrist = bindPos(hand), knuckles = bindPos(fingers);
    // The sleeve: from inside the shoulder of the dress to a cuff at the wrist.
    // Its top is domed shut, so a raised arm shows cloth at the shoulder, not
    // the open end of a tube.
    std::vector<Ring> sleeve;
    const float radii[] = {0.025f, 0.055f, 0.07f, 0.068f, 0.06f, 0.052f, 0.05f, 0.046f, 0.044f, 0.05f};
    const float along[] = {-0.13f, -0.11f, -0.06f, 0.0f, 0.12f, 0.3f, 0.38f, 0.52f, 0.64f, 0.69f};
    for (size_t i = 0; i < 10; ++i) sleeve.push_back({shoulder + Vec3(0, -along[i], 0), radii[i], radii[i] * 0.95f});
    auto sleeveWeight = [&](Vec3 p, float) {
        Weights w;
        const float d = shoulder.y - p.y;
        const float e = smooth(0.3f, 0.42f, d);
        const float c = 1 - smooth(-0.06f, 0.06f, d);
        w[chest] = c;
        w[upper] = (1 - e) * (1 - c);
        w[fore] = e * (1 - c);
        return w;
    };
    auto sleeveColour = [&](Vec3 p, float) { return shade(kDress, 0.92f + 0.16f * grain(p)); };
    tube(b, sleeve, 12, sleeveColour, sleeveWeight, plain, false, false);
    // The hand: a narrow palm hanging from the cuff, thin across, long fingers.
    auto skin = [&](Vec3 p, float) { return shade(kSkin, 0.95f + 0.08f * grain(p)); };
    auto handWeight = [&](Vec3 p, float) {
        Weights w;
        const float f = smooth(knuckles.y + 0.02f, knuckles.y - 0.02f, p.y);
        w[hand] = 1 - f;
        w[fingers] = f;
        return w;
    };
    const float s = side == 0 ? -1.0f : 1.0f;
    std::vector<Ring> palm = {{wrist + Vec3(0, 0.03f, 0), 0.022f, 0.03f},
                              {wrist + Vec3(0, -0.02f, 0.005f), 0.02f, 0.04f},
                              {knuckles + Vec3(0, 0.01f, 0.005f), 0.016f, 0.045f}};
    tube(b, palm, 10, skin, handWeight, plain, false, true);
    // Four fingers along the palm's width, the thumb in front.
    for (int f = 0; f < 4; ++f) {
        const float z = -0.03f + 0.02f * float(f) + 0.005f;
        const float len = f == 1 || f == 2 ? 0.12f : 0.095f;
        std::vector<Ring> finger;
        for (int k = 0; k <= 4; ++k) {
            const float t = float(k) / 4;
            // Curling in a little towards the palm as they hang.
            finger.push_back({knuckles + Vec3(s * 0.004f * t, 0.012f - len * t, z + 0.01f * t * t), 0.0085f - 0.003f * t,
                              0.0085f - 0.003f * t});
        }
        tube(b, finger, 6, skin, [&](Vec3, float) { return Weights{{fingers, 1.0f}}; }, plain, false, true);
    }
    std::vector<Ring> thumb;
    for (int k = 0; k <= 3; ++k) {
        const float t = float(k) / 3;
        thumb.push_back({wrist + Vec3(-s * 0.006f, -0.03f - 0.06f * t, 0.045f + 0.012f * t), 0.009f - 0.002f * t,
                         0.009f - 0.002f * t});
    }
    tube(b, thumb, 6, skin, [&](Vec3, float) { return Weights{{hand, 1.0f}}; }, plain, false, true);
}

void shoe(Builder& b, int side) {
    const int foot = bone(side == 0 ? "FootL" : "FootR"), shin = bone(side == 0 ? "ShinL" : "ShinR");
    const Vec3 ankle = bindPos(foot);
    auto colour = [&](Vec3, Vec3 p) { return shade(kShoe, 0.9f + 0.2f * grain(p)); };
    auto weight = [&](Vec3, Vec3 p) {
        return p.y > ankle.y ? Weights{{shin, 1.0f}} : Weights{{foot, 1.0f}};
    };
    blob(b, ankle + Vec3(0, -0.06f, 0.05f), {0.05f, 0.055f, 0.12f}, 6, 10, [](Vec3 d) { return d.y < -0.5f ? -0.2f * (-d.y - 0.5f) : 0.0f; },
         colour, weight, [](Vec3) { return true; });
    // The stocking above it, up under the hem.
    std::vector<Ring> leg = {{ankle + Vec3(0, -0.02f, 0), 0.038f, 0.04f}, {ankle + Vec3(0, 0.2f, 0), 0.045f, 0.05f}};
    tube(b, leg, 8, [&](Vec3 p, float) { return shade(kShoe, 1.3f + 0.1f * grain(p)); },
         [&](Vec3 p, float) { return p.y > ankle.y + 0.05f ? Weights{{shin, 1.0f}} : Weights{{foot, 0.5f}, {shin, 0.5f}}; },
         plain, false, false);
}

void head(Builder& b) {
    const int headBone = bone("Head"), neck = bone("Neck");
    const Vec3 h = bindPos(headBone), n = bindPos(neck);
    auto skin = [&](Vec3 p, float) { return shade(kSkin, 0.95f + 0.07f * grain(p)); };
    // A thin neck with its cords.
    std::vector<Ring> neckRings = {{n + Vec3(0, -0.03f, 0), 0.055f, 0.05f}, {n + Vec3(0, 0.06f, 0.005f), 0.046f, 0.044f},
                                   {h + Vec3(0, 0.03f, 0.0f), 0.045f, 0.045f}};
    tube(b, neckRings, 10, skin,
         [&](Vec3 p, float) {
             const float t = smooth(n.y, h.y + 0.02f, p.y);
             return Weights{{neck, 1 - t}, {headBone, t}};
         },
         plain, false, false);
    // The face: long, a narrow jaw and pointed chin, sunken eyes under a
    // heavy brow, a long nose, hollow cheeks.
    const Vec3 centre = h + Vec3(0, 0.09f, 0.0f);
    auto bump = [&](Vec3 d) {
        float k = 0;
        k += 0.26f * gauss(d, {0, -0.08f, 1}, 0.16f) + 0.14f * gauss(d, {0, 0.1f, 1}, 0.12f);  // nose
        k -= 0.09f * (gauss(d, {-0.36f, 0.16f, 0.92f}, 0.2f) + gauss(d, {0.36f, 0.16f, 0.92f}, 0.2f)); // sockets
        k += 0.05f * (gauss(d, {-0.33f, 0.34f, 0.88f}, 0.2f) + gauss(d, {0.33f, 0.34f, 0.88f}, 0.2f)); // brow
        k += 0.06f * (gauss(d, {-0.62f, -0.06f, 0.74f}, 0.22f) + gauss(d, {0.62f, -0.06f, 0.74f}, 0.22f)); // cheekbones
        k -= 0.08f * (gauss(d, {-0.6f, -0.4f, 0.65f}, 0.25f) + gauss(d, {0.6f, -0.4f, 0.65f}, 0.25f));     // hollows
        k += 0.08f * gauss(d, {0, -0.8f, 0.55f}, 0.25f);                                                  // chin
        // The jaw narrows below the cheeks.
        const float jaw = std::max(0.0f, -d.y - 0.1f);
        k -= 0.3f * jaw * std::fabs(d.x);
        return k;
    };
    auto faceColour = [&](Vec3 d, Vec3 p) {
        Rgb c = shade(kSkin, 0.94f + 0.08f * grain(p));
        const float socket = gauss(d, {-0.36f, 0.16f, 0.92f}, 0.17f) + gauss(d, {0.36f, 0.16f, 0.92f}, 0.17f);
        c = mixRgb(c, kSocket, std::min(1.0f, socket * 1.3f));
        if (d.z > 0.8f && std::fabs(d.x) < 0.28f && std::fabs(d.y + 0.42f) < 0.05f) c = kLips;
        return c;
    };
    blob(b, centre, {0.09f, 0.122f, 0.104f}, 16, 22, bump, faceColour, [&](Vec3, Vec3) { return Weights{{headBone, 1.0f}}; },
         [](Vec3) { return true; });
    // Grey hair drawn back tight over the crown and sides, leaving the face.
    auto hairColour = [&](Vec3 d, Vec3 p) {
        return shade(kHair, 0.8f + 0.3f * grain(Vec3(std::round(std::atan2(d.x, d.z) * 14), 0, 0)) + 0.05f * grain(p));
    };
    auto hairKeep = [](Vec3 d) {
        const bool face = d.z > 0.25f && d.y < 0.42f - 0.3f * std::fabs(d.x);
        return !face && d.y > -0.25f - 0.6f * std::max(0.0f, -d.z);
    };
    blob(b, centre + Vec3(0, 0.006f, -0.004f), {0.098f, 0.13f, 0.112f}, 14, 22, [](Vec3) { return 0.0f; }, hairColour,
         [&](Vec3, Vec3) { return Weights{{headBone, 1.0f}}; }, hairKeep);
    // The bun at the back of her head.
    blob(b, centre + Vec3(0, 0.05f, -0.13f), {0.058f, 0.052f, 0.048f}, 8, 12,
         [](Vec3 d) { return 0.06f * std::sin(6 * std::atan2(d.x, d.y)); }, hairColour,
         [&](Vec3, Vec3) { return Weights{{headBone, 1.0f}}; }, [](Vec3) { return true; });
}

} // namespace

SkinnedMeshData buildMesh() {
    Builder b;
    for (const BoneDef& d : skeleton()) {
        // At the bind pose no bone is turned, so its inverse bind is a shift back.
        b.m.bones.push_back({d.name, glm::translate(Mat4(1), -bindPos(boneIndex(d.name)))});
    }
    dress(b);
    arm(b, 0);
    arm(b, 1);
    shoe(b, 0);
    shoe(b, 1);
    head(b);
    b.finish();
    return b.m;
}

} // namespace morva::figuregen
