#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "housegen/Geometry.h"

namespace morva::housegen {

// Keys keep the order they were written in, so the scene file reads like the plan.
using Json = nlohmann::ordered_json;

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
};

// Millimetres are plenty for a house; rounding keeps the file stable and small.
double round3(double v);
Json vec(V3 v);
Json vec(double x, double y, double z);
Json color(Color c);

// Writes the document with objects broken over lines and number lists kept
// on one line, the same bytes for the same document on every machine.
std::string writeJson(const Json& doc);

} // namespace morva::housegen
