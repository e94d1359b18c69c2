/*
 * Reads a scene's look from JSON, works out fog on the CPU side, and keeps the fixed table of
 * graphics levels. apply() goes through the section key by key and passes each plain value to a
 * checker for its kind, which writes the field after the value has passed, so a bad entry leaves
 * what was there before. Keys left out also keep their earlier values, so a caller that wants a
 * clean start applies to a fresh object.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace morva {

// Follows the same three curves as fogFactor in the shaders, so a change here needs one there. At
// distance 10 the default density of 0.09 leaves exp(-0.81), about 0.44, in squared mode and
// exp(-0.9), about 0.41, in plain exponential mode.
float RenderSettings::fogFactor(float d) const {
    if (!fog) return 1;
    d = std::max(d, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // An end at or before the start gives a hard edge at the end distance instead of a
            // division by zero or by a negative span.
            if (span <= 1e-6f) return d < fogEndDistance ? 1.0f : 0.0f;
            return std::clamp((fogEndDistance - d) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential: return std::exp(-fogDensity * d);
        case FogMode::ExponentialSquared: return std::exp(-(fogDensity * d) * (fogDensity * d));
    }
    return 1;
}

namespace {

// Leaves out untouched unless the whole value is good. Array components are not held to 0..1, and
// a missing alpha becomes 1.
bool readColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The digits are checked first because std::stoi throws on text it cannot read as a
        // number. "#ff8000" gives 255, 128 and 0 over 255: 1, about 0.5, 0.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return true;
        }
    }
    return false;
}

} // namespace

void RenderSettings::apply(const nlohmann::json& section, std::vector<std::string>& problems) {
    if (!section.is_object()) {
        problems.push_back("render: expected an object of settings");
        return;
    }
    for (auto& [key, v] : section.items()) {
        const std::string where = "render." + key;
        auto number = [&](float& field, float lo, float hi) {
            if (!v.is_number()) return problems.push_back(where + ": expected a number, got " + v.dump());
            const float x = v.get<float>();
            // Written as a negated range test so that a NaN, which fails both comparisons, is
            // rejected too.
            if (!(x >= lo && x <= hi))
                return problems.push_back(where + ": " + v.dump() + " is outside " + std::to_string(lo) + ".." +
                                          std::to_string(hi));
            field = x;
        };
        auto colour = [&](Color& field) {
            if (!readColor(v, field)) problems.push_back(where + ": expected a colour [r, g, b(, a)] or \"#rrggbb\"");
        };
        if (key == "comment") continue;
        if (key == "fog") {
            if (v.is_boolean()) fog = v.get<bool>();
            else problems.push_back(where + ": expected true or false");
        } else if (key == "fogColor") colour(fogColor);
        else if (key == "fogMode") {
            // The position in the list becomes the enum value, so names() must keep the order in
            // which FogMode declares its modes.
            const auto names = EnumNames<FogMode>::names();
            auto it = v.is_string() ? std::find(names.begin(), names.end(), v.get<std::string>()) : names.end();
            if (it == names.end())
                problems.push_back(where + ": expected \"linear\", \"exponential\" or \"exponentialSquared\"");
            else fogMode = static_cast<FogMode>(it - names.begin());
        } else if (key == "fogDensity") number(fogDensity, 0, 100);
        else if (key == "fogStartDistance") number(fogStartDistance, -1e6f, 1e6f);
        else if (key == "fogEndDistance") number(fogEndDistance, -1e6f, 1e6f);
        else if (key == "ambientLight") colour(ambientLight);
        else if (key == "skyColor") colour(skyColor);
        else if (key == "vignette") number(vignette, 0, 1);
        else if (key == "grain") number(grain, 0, 1);
        else if (key == "exposure") number(exposure, 0, 64);
        else if (key == "cells") cells.read(v, problems);
        else problems.push_back(where + ": unknown setting");
    }
}

// Rows fill QualityLevel's fields by position and are found by level number, so both orders
// matter. The table is static, so a pointer to a row, such as the one in FramePlan, stays valid.
const std::array<QualityLevel, kQualityLevelCount>& qualityLevels() {
    static const std::array<QualityLevel, kQualityLevelCount> levels{{
        {"low", 0.5f, false, 2, 30, 0, true, 256, false, 3.0f},
        {"medium", 0.65f, false, 4, 50, 0, false, 256, true, 1.0f},
        {"high", 1.0f, true, 8, 120, 1024, false, 0, true, 1.0f},
    }};
    return levels;
}

} // namespace morva
