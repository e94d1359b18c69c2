// The scene file's "physics" section: gravity and the layer pairs that pass
// through each other.
//   "physics": {"gravity": [0, -9.81, 0], "ignoreLayerPairs": [[8, 9]]}
#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/SceneSections.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace morva {

namespace {

// Far beyond any world's pull, yet small enough that Bullet's integration stays finite.
constexpr float kMaxGravity = 1000;

struct PhysicsSection {
    Vec3 gravity{0, -9.81f, 0};
    std::vector<std::pair<int, int>> ignoredPairs;
};

// Shared by the check and the load: a bad entry adds a problem and is passed over, so the result
// is usable whatever the section holds.
PhysicsSection readPhysicsSection(const nlohmann::json& s, std::vector<std::string>& problems) {
    PhysicsSection out;
    for (auto& [k, v] : s.items()) {
        if (k == "comment") continue;
        if (k == "gravity") {
            bool ok = v.is_array() && v.size() == 3;
            // The loop stops at the first bad element, so get never meets a non-number. One bad
            // element rejects the whole vector: [0, -1000.5, 0] leaves gravity at its default.
            for (size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number() && std::fabs(v[i].get<double>()) <= kMaxGravity;
            if (ok) out.gravity = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
            else problems.push_back("physics.gravity: expected [x, y, z] within ±1000, got " + v.dump());
        } else if (k == "ignoreLayerPairs") {
            if (!v.is_array()) {
                problems.push_back("physics.ignoreLayerPairs: expected a list of [layer, layer] pairs, got " +
                                   v.dump());
                continue;
            }
            for (const auto& p : v) {
                auto layer = [&](size_t i) {
                    // The type test comes first because get throws on a string. Comparing as
                    // 64-bit keeps 4294967304 from being cut down to layer 8.
                    return p[i].is_number_integer() && p[i].get<int64_t>() >= 0 && p[i].get<int64_t>() < kLayerCount;
                };
                // The array and size tests must stay ahead of layer(), which indexes p unchecked.
                if (p.is_array() && p.size() == 2 && layer(0) && layer(1))
                    out.ignoredPairs.emplace_back(p[0].get<int>(), p[1].get<int>());
                else problems.push_back("physics.ignoreLayerPairs: " + p.dump() + " is not a pair of layers 0..31");
            }
        } else {
            problems.push_back("physics." + k + ": unknown setting");
        }
    }
    return out;
}

void checkPhysicsSection(const nlohmann::json& section, std::vector<std::string>& problems) {
    (void)readPhysicsSection(section, problems);
}

[[maybe_unused]] const bool kPhysicsSectionRegistered = SceneSections::add("physics", checkPhysicsSection);
// Layers are numbers 0..31; nothing is read from a "layers" section yet.
[[maybe_unused]] const bool kLayersSectionRegistered = SceneSections::add(
    "layers",
    [](const nlohmann::json& v, std::vector<std::string>& p) { SceneSections::holdsNothingYet("layers", v, p); });

} // namespace

// A scene with no physics object gets the defaults, so nothing carries over from the scene before.
void PhysicsWorld::applyScene(const nlohmann::json& doc) {
    std::vector<std::string> checkedAlready;
    const auto it = doc.is_object() ? doc.find("physics") : doc.end();
    const PhysicsSection s =
        it != doc.end() && it->is_object() ? readPhysicsSection(*it, checkedAlready) : PhysicsSection{};
    setGravity(s.gravity);
    // Every pair collides again before the scene's own ignores go in; run after them, this would
    // undo them. Starting b at a is enough, as each call sets both directions.
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = a; b < kLayerCount; ++b) ignoreLayerCollision(a, b, false);
    // For [8, 9] this clears bit 9 in row 8 and bit 8 in row 9; a repeated pair changes nothing
    // more.
    for (auto [a, b] : s.ignoredPairs) ignoreLayerCollision(a, b, true);
}

} // namespace morva
