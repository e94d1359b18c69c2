/*
 * Keeps one table from section name to check function and runs it over a scene document. add fills
 * the table and check walks the fixed list of names, so a check registered under a name outside
 * that list is not called. Problems are gathered as text, not thrown, so one call reports them
 * together.
 */
#include "platform/core/SceneSections.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

namespace morva {

namespace {

// A function-local static is built on first use, so add works from a static initialiser in another
// source file whatever order those run in.
std::map<std::string, SceneSections::Check>& checks() {
    static std::map<std::string, SceneSections::Check> table;
    return table;
}

} // namespace

const std::vector<std::string>& SceneSections::names() {
    static const std::vector<std::string> s{"physics", "navigation", "render", "audio", "ui", "input", "layers"};
    return s;
}

bool SceneSections::add(const std::string& section, Check check) {
    checks()[section] = check;
    return true;
}

std::vector<std::string> SceneSections::check(const nlohmann::json& doc) {
    std::vector<std::string> problems;
    if (!doc.is_object()) return problems;
    for (const std::string& name : names()) {
        auto it = doc.find(name);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            problems.push_back(name + ": must be an object of settings, got " + it->dump());
            continue;
        }
        auto c = checks().find(name);
        if (c != checks().end()) c->second(*it, problems);
    }
    return problems;
}

void SceneSections::holdsNothingYet(const std::string& section, const nlohmann::json& value,
                                    std::vector<std::string>& problems) {
    for (auto& [key, v] : value.items()) {
        (void)v;
        if (key != "comment") problems.push_back(section + "." + key + ": unknown setting");
    }
}

} // namespace morva
