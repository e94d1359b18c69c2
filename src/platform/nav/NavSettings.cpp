/*
 * Reads the navigation settings of a scene from JSON, starting from the defaults and overwriting
 * one member at a time. Keys are matched against two tables that pair a name with a member and its
 * limits, and a value is stored only if its type and range fit. Members that are fine alone can
 * still clash, so a second pass checks them together and repairs them. Problems are appended to
 * the caller's list and never stop the reading.
 */
#include "platform/nav/NavSettings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace morva {

namespace {

struct FloatKey {
    const char* name;
    float NavSettings::*member;
    float min, max;
};
struct IntKey {
    const char* name;
    int NavSettings::*member;
    int min, max;
};

// A numeric setting is read only if it has a row here or in the integer table; limits are
// inclusive.
const FloatKey kFloatKeys[] = {
    {"agentRadius", &NavSettings::agentRadius, 0.05f, 5.0f}, {"agentHeight", &NavSettings::agentHeight, 0.2f, 10.0f},
    {"agentClimb", &NavSettings::agentClimb, 0.0f, 5.0f},    {"agentSlope", &NavSettings::agentSlope, 0.0f, 85.0f},
    {"cellSize", &NavSettings::cellSize, 0.02f, 1.0f},       {"cellHeight", &NavSettings::cellHeight, 0.01f, 1.0f},
};
const IntKey kIntKeys[] = {
    {"tileSize", &NavSettings::tileSize, 8, 128},
    {"maxObstacles", &NavSettings::maxObstacles, 1, 4096},
};

std::string range(float a, float b) { return std::to_string(a) + " to " + std::to_string(b); }

} // namespace

NavSettings NavSettings::fromScene(const nlohmann::json& doc, std::vector<std::string>& errors) {
    // A missing section is no error, but one that is present and null goes on to be reported as
    // not an object.
    if (!doc.is_object() || !doc.contains("navigation")) return {};
    return fromJson(doc["navigation"], errors);
}

NavSettings NavSettings::fromJson(const nlohmann::json& section, std::vector<std::string>& errors) {
    NavSettings s;
    if (!section.is_object()) {
        errors.push_back("navigation: must be an object of settings");
        return s;
    }
    for (auto& [key, v] : section.items()) {
        if (key == "comment") continue;
        bool known = false;
        for (const FloatKey& k : kFloatKeys) {
            if (key != k.name) continue;
            known = true;
            if (!v.is_number()) {
                errors.push_back("navigation." + key + ": expected a number, got " + v.dump());
            } else {
                const float f = v.get<float>();
                // Compared as floats, so a written 0.05 meets the 0.05f limit exactly; the negated
                // form also turns away NaN.
                if (!(f >= k.min && f <= k.max))
                    errors.push_back("navigation." + key + ": " + v.dump() + " is outside " + range(k.min, k.max));
                else s.*k.member = f;
            }
        }
        for (const IntKey& k : kIntKeys) {
            if (key != k.name) continue;
            known = true;
            // A number written with a fraction part is refused even when whole: 32 passes, 32.0
            // does not.
            if (!v.is_number_integer()) {
                errors.push_back("navigation." + key + ": expected an integer, got " + v.dump());
            } else {
                // Read wide so the range test sees the real value: 4294967304 cut to 32 bits would
                // be 8 and pass as a tileSize.
                const auto n = v.get<int64_t>();
                if (n < k.min || n > k.max)
                    errors.push_back("navigation." + key + ": " + v.dump() + " is outside " + std::to_string(k.min) +
                                     " to " + std::to_string(k.max));
                else s.*k.member = static_cast<int>(n);
            }
        }
        if (key == "cache") {
            known = true;
            if (v.is_boolean()) s.cache = v.get<bool>();
            else errors.push_back("navigation.cache: expected true or false, got " + v.dump());
        }
        if (!known) errors.push_back("navigation: unknown setting \"" + key + "\"");
    }
    // Combinations the voxel grid cannot represent.
    if (s.agentClimb >= s.agentHeight) {
        errors.push_back("navigation.agentClimb: must be below agentHeight");
        // Half the height keeps the climb below it for a low walker: height 0.2 with climb 0.4
        // ends at 0.1.
        s.agentClimb = std::min(NavSettings{}.agentClimb, s.agentHeight * 0.5f);
    }
    if (s.agentHeight / s.cellHeight < 3.0f) {
        errors.push_back("navigation.agentHeight: must be at least 3 cellHeight");
        // The height is kept and the voxels get finer: height 1.5 with cellHeight 1.0 gives 0.5.
        s.cellHeight = s.agentHeight / 3.0f;
    }
    if (s.agentRadius / s.cellSize > 50.0f) {
        errors.push_back("navigation.agentRadius: more than 50 cellSize");
        s.agentRadius = NavSettings{}.agentRadius;
        // Must be settled before the border below, which is derived from both values.
        s.cellSize = NavSettings{}.cellSize;
    }
    // Border in cells on one side of a tile, the radius rounded up plus 3: the defaults give 4 + 3
    // = 7, so a tile of 32 spans 46 with both borders.
    const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
    if (s.tileSize + 2 * border > 250) {
        errors.push_back("navigation.tileSize: too large for this agentRadius and cellSize");
        s.tileSize = 250 - 2 * border;
    }
    return s;
}

} // namespace morva
