#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace morva {

// The services' sections of a scene file ("physics": {...}, "render": ...).
// A section is checked before anything of a new scene is built and applied by
// its service only once the whole scene built, so a refused file changes
// nothing of the running one. Each service library registers the check of its
// section at start-up; loading and --validate run the same checks.
class SceneSections {
public:
    // Adds one problem per bad key, each naming it ("physics.gravity: ...").
    using Check = void (*)(const nlohmann::json& section, std::vector<std::string>& problems);

    // The sections services may read, in file order of the docs.
    static const std::vector<std::string>& names();
    // Registers the check of a section; returns true for use in a static initialiser.
    static bool add(const std::string& section, Check check);
    // Every problem of the sections present in a scene document. A section
    // whose service is not part of this program is left unjudged.
    static std::vector<std::string> check(const nlohmann::json& doc);
    // The check of a section its service reads nothing from yet: any key
    // but "comment" would be ignored, so it is reported.
    static void holdsNothingYet(const std::string& section, const nlohmann::json& value,
                                std::vector<std::string>& problems);
};

} // namespace morva
