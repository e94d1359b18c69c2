#pragma once
#include <string>

#include "housegen/Plan.h"

namespace morva::housegen {

// The places and moving parts as markdown tables, for docs/house.md.
std::string markdownTables(const Plan& plan);

} // namespace morva::housegen
