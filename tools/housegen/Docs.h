#pragma once
#include <string>

#include "housegen/Plan.h"

namespace morva::housegen {

// The line in docs/house.md after which the generated tables follow.
inline constexpr const char* kDocsMarker =
    "<!-- Tables below are written by morva-housegen --docs; do not edit them. -->";

// The places and moving parts as markdown tables, for docs/house.md.
std::string markdownTables(const Plan& plan);

} // namespace morva::housegen
