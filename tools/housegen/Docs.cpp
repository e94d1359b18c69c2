/*
 * Writes the plan's places and moving parts as markdown, working on copies so that the caller's
 * plan stays untouched while the shell's door leaves are gathered for the second table.
 */
#include "housegen/Docs.h"

#include <cstdio>

#include "housegen/Build.h"
#include "housegen/Json.h"

namespace morva::housegen {

namespace {
// Rounding comes before %g, which drops trailing zeros, so 2.50 prints as 2.5.
std::string at(V3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", round3(p.x), round3(p.y), round3(p.z));
    return buf;
}
} // namespace

std::string markdownTables(const Plan& plan) {
    std::string out = "| Object (under House/Places) | Position | Active | For |\n|---|---|---|---|\n";
    for (const Place& p : plan.places)
        out += "| `" + p.group + "/" + p.name + "` | " + at(p.pos) + " | " + (p.active ? "yes" : "no") + " | " +
               p.note + " |\n";
    // Moving parts include the door leaves the shell derives from the openings.
    std::vector<Movable> movables = plan.movables;
    // buildShell needs a JSON object to write into; here only the movables count, and scratch is
    // thrown away.
    Json scratch = Json::object();
    buildShell(plan, scratch, movables);
    out +=
        "\n## Moving parts (templates)\n\nInstantiate each by its name; the origin is its hinge (drawers: the front; "
        "the car: its middle).\n";
    out += "\n| Template | Kind | Tag | Hinge / origin | For |\n|---|---|---|---|---|\n";
    for (const Movable& m : movables)
        out += "| `" + m.name + "` | " + m.kind + " | \"" + (m.tag.empty() ? "Untagged" : m.tag) + "\" | " + at(m.pos) +
               " | " + m.note + " |\n";
    return out;
}

} // namespace morva::housegen
